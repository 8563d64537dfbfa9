/*
 * Checks that values written through a SaveFile reach the disk when its scope closes, and what is
 * read when the file is absent, holds odd values, was deleted or could not be written. The IniFile
 * holds the values in memory across SaveFile scopes, so tests that must see the disk open a second
 * IniFile on the same path. Day records are kept under keys that day_key() makes from the day
 * count.
 */
#include "save/save_file.h"
#include "save/sync_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "storage/posix_file_system.h"
#include "support/file_system_doubles.h"

namespace korvana::save {
namespace {

using storage::IniFile;
using storage::posix_file_system;
using testing::FaultyFileSystem;
using testing::TempDir;
using testing::write_all;

// The fallback that callers give for a missing next training day, in seconds.
constexpr double kNow = 1738404000.5;

class SaveFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.file(std::string(kFileName));
  // Declared last, as it is built from path, which itself is built from dir.
  IniFile store{posix_file_system(), path};
};

TEST_F(SaveFileTest, NoFileReadsEveryDefault) {
  const SaveFile save(store);
  EXPECT_EQ(save.read(keys::kProgress), 111);
  EXPECT_EQ(save.read(keys::kTotal), 0);
  EXPECT_EQ(save.read(keys::kDay), 0);
  EXPECT_EQ(save.read(keys::kFirsttime), 1);
  // read_stored() gives an empty optional when nothing usable is stored, so the caller chooses the
  // default; read() brings the key's own.
  EXPECT_EQ(save.read_stored(keys::kNextworkout).value_or(kNow), kNow);
  EXPECT_EQ(save.read_date("0"), "None");
  EXPECT_EQ(save.read_dailytotal("0"), 0);
}

TEST_F(SaveFileTest, ClosingScopeWritesAndALaterRunReadsBack) {
  {
    SaveFile save(store);
    // Synced values have no plain write and go through write_stamped(), whose last argument is the
    // time of the change in seconds. Total and Day are not synced.
    write_stamped(save, keys::kProgress, 833, 0);
    save.write(keys::kTotal, 123456);
    write_stamped(save, keys::kFirsttime, 0, 0);
    write_stamped(save, keys::kNextworkout, kNow + 86400, 0);
    for (int day = 0; day < 11; ++day) {
      const std::string key = *day_key(day);
      save.write_date(key, "5/3/2024");  // two days on one date are two records
      save.write_dailytotal(key, 10 + day);
    }
    // The count is one above the last key: eleven records have keys 0 to 10, and the next would
    // take key 11.
    save.write(keys::kDay, 11);
  }
  IniFile later(posix_file_system(), path);  // nothing in memory
  const SaveFile save(later);
  EXPECT_EQ(save.read(keys::kProgress), 833);
  EXPECT_EQ(save.read(keys::kTotal), 123456);
  EXPECT_EQ(save.read(keys::kFirsttime), 0);
  EXPECT_EQ(save.read(keys::kDay), 11);
  EXPECT_EQ(save.read_stored(keys::kNextworkout).value_or(kNow), kNow + 86400);
  EXPECT_EQ(save.read_date("0"), "5/3/2024");
  EXPECT_EQ(save.read_date("9"), "5/3/2024");
  EXPECT_EQ(save.read_dailytotal("10"), 20);
  EXPECT_EQ(save.read_date("11"), "None");
  EXPECT_EQ(save.read_dailytotal("11"), 0);
}

TEST_F(SaveFileTest, StoredValuesAreUsedUnchecked) {
  // Each entry is either out of its usual range or of the wrong type, to show that reading only
  // parses and does not judge.
  write_all(path,
            "[save1]\nProgress=999\nTotal=-5\nDay=1e300\nFirsttime=nan\nNextworkout=soon\n"
            "[Date]\n0=17\n[Dailytotal]\n0=lots\n1=\"30\"\n");
  const SaveFile save(store);
  EXPECT_EQ(save.read(keys::kProgress), 999);
  EXPECT_EQ(save.read(keys::kTotal), -5);
  EXPECT_EQ(save.read(keys::kDay), 1e300);
  EXPECT_TRUE(std::isnan(save.read(keys::kFirsttime)));
  EXPECT_EQ(save.read_stored(keys::kNextworkout).value_or(kNow), kNow);  // no number: the default
  EXPECT_EQ(save.read_date("0"), "17");
  EXPECT_EQ(save.read_dailytotal("0"), 0);
  // A number in quotes still reads as a number, while "lots" above falls back to 0.
  EXPECT_EQ(save.read_dailytotal("1"), 30);
  // Such counts name no day record.
  EXPECT_EQ(day_key(save.read(keys::kDay)), std::nullopt);
  EXPECT_EQ(day_key(save.read(keys::kFirsttime)), std::nullopt);
}

TEST_F(SaveFileTest, DeleteThenDefaultsAndRecordsStartAgainAtZero) {
  {
    SaveFile save(store);
    save.write(keys::kDay, 3);
    save.write_date("2", "1/1/2025");
  }
  EXPECT_TRUE(delete_save_file(store).is_ok());
  {
    // The same store is used again, so the deletion must also clear what it held in memory.
    const SaveFile save(store);
    EXPECT_EQ(save.read(keys::kDay), 0);
    EXPECT_EQ(save.read_date("2"), "None");
  }
  {
    SaveFile save(store);
    // With the count back at 0 the next record takes key "0", and raising the count to 1 must not
    // bring the old record "2" back.
    const auto key = day_key(save.read(keys::kDay));
    ASSERT_EQ(key, "0");
    save.write_date(*key, "2/1/2025");
    save.write(keys::kDay, save.read(keys::kDay) + 1);
  }
  IniFile later(posix_file_system(), path);
  const SaveFile save(later);
  EXPECT_EQ(save.read_date("0"), "2/1/2025");
  EXPECT_EQ(save.read_date("2"), "None");
  EXPECT_EQ(save.read(keys::kDay), 1);
}

TEST_F(SaveFileTest, FailedCloseKeepsValuesForTheNextHandler) {
  FaultyFileSystem faulty(posix_file_system());
  IniFile flaky(faulty, path);
  // With the rename failing, the first close cannot put its values in the save file.
  faulty.fail[FaultyFileSystem::kRename] = true;
  {
    SaveFile save(flaky);
    save.write(keys::kTotal, save.read(keys::kTotal) + 12);
  }
  {
    SaveFile save(flaky);  // the counter is raised from the value in memory
    EXPECT_EQ(save.read(keys::kTotal), 12);
    save.write(keys::kTotal, save.read(keys::kTotal) + 13);
    // Cleared before this scope closes, so this close succeeds and writes 12 + 13 = 25; the first
    // change is not lost.
    faulty.fail[FaultyFileSystem::kRename] = false;
  }
  IniFile later(posix_file_system(), path);
  EXPECT_EQ(SaveFile(later).read(keys::kTotal), 25);
}

TEST(DayKey, IsDefinedForEveryDouble) {
  struct Case {
    double count;
    std::optional<std::string> key;
  };
  // 2^53, the last count with a key. Above it doubles no longer hold every whole number: 2^53 + 1
  // has no double of its own, so the next case is 2^53 + 2.
  const double two53 = 9007199254740992.0;
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {9, "9"},
      {10, "10"},
      {34.0, "34"},
      {123456, "123456"},
      {two53, "9007199254740992"},
      {two53 + 2, std::nullopt},
      {-1, std::nullopt},
      {2.5, std::nullopt},
      {0.1, std::nullopt},
      {1e300, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
      {-std::numeric_limits<double>::infinity(), std::nullopt},
      {std::numeric_limits<double>::denorm_min(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Negative zero equals 0 and must give "0", not "-0"; fractions, negatives, NaN and infinities
    // give no key.
    EXPECT_EQ(day_key(c.count), c.key);
  }
}

}  // namespace
}  // namespace korvana::save
