// A save file that does not read as a whole (garbage, cut in the middle of a line, NUL bytes) is
// read as far as it reads, and a copy of it is kept beside it before the app writes over it, so
// that nothing the user had vanishes. A file from elsewhere that reads as a whole (a later
// version's keys and sections, hand edits) is no damage and keeps what the app does not know.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "save/save_file.h"
#include "save/sync_marks.h"
#include "storage/posix_file_system.h"
#include "support/file_system_doubles.h"
#include "support/simulated_disk.h"

namespace korvana {
namespace {

using storage::IniDocument;
using storage::IniFile;
using save::SaveFile;
using testing::FaultyFileSystem;
using testing::SimulatedDisk;
using namespace std::string_literals;

const std::string kPath = "/data/savedata.ini";

std::string copy_name(int n) { return kPath + ".damaged-" + std::to_string(n); }

// One handler of a training day: adds a set's repetitions to "Total".
void add_reps(IniFile& store, double reps) {
  SaveFile file(store);
  file.write(save::keys::kTotal, file.read(save::keys::kTotal) + reps);
}

TEST(DamagedFile, IsReadAsFarAsItReadsAndKeptBeforeTheNextWrite) {
  struct Case {
    const char* name;
    std::string file;
    double total;  // what the app starts from
    std::string date1;
  };
  const Case cases[] = {
      {"garbage lines", "[save1]\nTotal=20\n\x93\xA7\x11garbage\nDay=2\n[Date]\n1=\"21/12/2026\"\n", 20,
       "21/12/2026"},
      {"cut in the middle of a line", "[save1]\nTotal=20\nDay=2\n[Date]\n0=\"20/12/2026\"\n1=\"21/1", 20,
       "\"21/1"},
      {"NUL bytes where the end was", "[save1]\nTotal=20\nDay=2\n[Date]\n1=\"21/12/2026\"\n"s +
       std::string(64, '\0'), 20, "21/12/2026"},
      {"NUL bytes inside a line", "[save1]\nTotal=2\0\0\nDay=2\n[Date]\n1=\"21/12/2026\"\n"s, 0,
       "21/12/2026"},
      {"damaged header", "[save1]\nTotal=20\n[Da\x01te]\n1=\"x\"\n[Date]\n1=\"21/12/2026\"\n", 20,
       "21/12/2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedDisk disk = SimulatedDisk::with_files({{kPath, c.file}});
    IniFile store(disk, kPath);
    {
      const SaveFile file(store);  // reading alone writes nothing, so nothing is copied
      EXPECT_EQ(file.read(save::keys::kTotal), c.total);
      EXPECT_EQ(file.read_date("1"), c.date1);
    }
    EXPECT_EQ(disk.files().size(), 1u);

    add_reps(store, 3);
    EXPECT_EQ(disk.file(copy_name(1)), c.file);  // byte for byte
    const std::string written = *disk.file(kPath);
    EXPECT_TRUE(IniDocument().parse(written)) << written;
    // Copied once: later writes replace only the app's own file.
    add_reps(store, 4);
    EXPECT_EQ(disk.files().size(), 2u);
    IniFile later(disk, kPath);
    EXPECT_EQ(SaveFile(later).read(save::keys::kTotal), c.total + 7);
    // The copy is durable before the damaged file is replaced.
    disk.cut_power(SimulatedDisk::PowerCut::kLoseUnsynced);
    EXPECT_EQ(disk.file(copy_name(1)), c.file);
  }
}

TEST(DamagedFile, AnEarlierCopyIsNeverOverwritten) {
  SimulatedDisk disk = SimulatedDisk::with_files(
      {{kPath, "[save1]\nTotal=1\njunk\n"}, {copy_name(1), "first"}, {copy_name(2), "second"}});
  IniFile store(disk, kPath);
  add_reps(store, 3);
  EXPECT_EQ(disk.file(copy_name(1)), "first");
  EXPECT_EQ(disk.file(copy_name(2)), "second");
  EXPECT_EQ(disk.file(copy_name(3)), "[save1]\nTotal=1\njunk\n");
  EXPECT_EQ(disk.file(kPath), "[save1]\nTotal=4\n");
}

TEST(DamagedFile, WhenTheCopyCannotBeMadeTheDamagedFileStaysAsItIs) {
  const std::string damaged = "[save1]\nTotal=20\n\x01\x02\x03\n";
  SimulatedDisk disk = SimulatedDisk::with_files({{kPath, damaged}});
  FaultyFileSystem fs(disk);
  IniFile store(fs, kPath);
  fs.fail_nth(FaultyFileSystem::kAppend, 1, ENOSPC);
  add_reps(store, 3);
  EXPECT_EQ(disk.file(kPath), damaged);
  EXPECT_EQ(disk.file(copy_name(1)), std::nullopt);  // the partial copy is removed
  EXPECT_EQ(store.number("save1", "Total"), 23);
  add_reps(store, 4);  // space again: first the copy, then the file
  EXPECT_EQ(disk.file(copy_name(1)), damaged);
  EXPECT_EQ(disk.file(kPath), "[save1]\nTotal=27\n");
}

TEST(DamagedFile, ACopyLandsBesideTheFileOnTheRealDisk) {
  testing::TempDir dir;
  const std::string path = dir.file("savedata.ini");
  testing::write_all(path, "[save1]\nDay=2\nTotal=2");
  IniFile store(storage::posix_file_system(), path);
  add_reps(store, 3);
  EXPECT_EQ(testing::read_all(path + ".damaged-1"), "[save1]\nDay=2\nTotal=2");
  EXPECT_EQ(testing::read_all(path), "[save1]\nDay=2\nTotal=5\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(FilesFromElsewhere, KeepWhatTheAppDoesNotKnowThroughEveryWriteAndAreNoDamage) {
  const std::string later_version =
      "; written by a later version\n"
      "format=3\n"
      "\n"
      "[save1]\n"
      "Progress=322\n"
      "Total=20\n"
      "Day=2\n"
      "Streak=2\n"
      "Theme=\"dark\"\n"
      "\n"
      "[Date]\n"
      "0=\"20/12/2026\"\n"
      "1=\"21/12/2026\"\n"
      "\n"
      "[Dailytotal]\n"
      "0=10\n"
      "1=10\n"
      "\n"
      "[Cloud]\n"
      "account=\"k-42\"\n"
      "last_sync=1766354400\n";
  SimulatedDisk disk = SimulatedDisk::with_files({{kPath, later_version}});
  IniFile store(disk, kPath);
  // A whole training day, handler by handler.
  add_reps(store, 3);
  add_reps(store, 4);
  {
    SaveFile file(store);
    file.write(save::keys::kDay, 3);
    file.write_date("2", "22/12/2026");
    file.write_dailytotal("2", 10);
  }
  add_reps(store, 3);
  {
    // The progress code as an app before sync wrote it: without a stamp.
    SaveFile file(store);
    store.set_number(save::keys::kProgress.section, save::keys::kProgress.name, 323);
  }
  EXPECT_EQ(disk.files().size(), 1u);  // no copy: nothing was damaged
  EXPECT_EQ(*disk.file(kPath),
            "; written by a later version\n"
            "format=3\n"
            "\n"
            "[save1]\n"
            "Progress=323\n"
            "Total=30\n"
            "Day=3\n"
            "Streak=2\n"
            "Theme=\"dark\"\n"
            "\n"
            "[Date]\n"
            "0=\"20/12/2026\"\n"
            "1=\"21/12/2026\"\n"
            "2=\"22/12/2026\"\n"
            "\n"
            "[Dailytotal]\n"
            "0=10\n"
            "1=10\n"
            "2=10\n"
            "\n"
            "[Cloud]\n"
            "account=\"k-42\"\n"
            "last_sync=1766354400\n");
}

}  // namespace
}  // namespace korvana
