// Change stamps: a clock that never goes back, and the stamp beside each synced value.

#include "save/sync_marks.h"

#include <gtest/gtest.h>

#include <limits>

#include "storage/posix_file_system.h"
#include "support/temp_dir.h"
#include "platform/file_system.h"

namespace korvana::save {
namespace {

class SyncMarksTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  storage::IniFile store{storage::posix_file_system(), dir.file("savedata.ini")};
};

TEST_F(SyncMarksTest, StampsFollowTheWallClockButNeverGoBack) {
  SaveFile file(store);
  struct Step {
    double now;  // seconds
    double stamp;  // milliseconds
  };
  const Step steps[] = {
      {1000.0005, 1000000},  // milliseconds of the wall clock, rounded down
      {1000.0005, 1000001},  // the same moment: one above the last
      {900, 1000002},        // the clock set back: still above the last
      {2000, 2000000},       // the wall clock ahead again
      {std::numeric_limits<double>::quiet_NaN(), 2000001},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(next_stamp(file, s.now), s.stamp) << "at " << s.now;
  }
  EXPECT_EQ(file.read(keys::kSyncClock), 2000001);
}

TEST_F(SyncMarksTest, AStampedWriteStoresTheValueAndItsStampAsMadeHere) {
  SaveFile file(store);
  file.write(TextKey{keys::kStampDeviceSection, "Progress", ""}, "another-device");
  write_stamped(file, keys::kProgress, 212, 5);
  EXPECT_EQ(file.read(keys::kProgress), 212);
  EXPECT_EQ(store.number(keys::kStampSection, "Progress"), 5000);
  EXPECT_EQ(store.text(keys::kStampDeviceSection, "Progress"), "");
}

// A synced value has no plain write: only write_stamped() stores one, with its stamp.
template <class Key>
constexpr bool plainly_writable = requires(SaveFile& f, const Key& k) { f.write(k, 1.0); };
static_assert(plainly_writable<NumberKey>);
static_assert(!plainly_writable<SyncedKey>);

// The synced values are made from one list, each with its check.
TEST(SyncedKeys, EachChecksItsValues) {
  EXPECT_EQ(std::size(keys::kSyncedKeys), 4u);
  EXPECT_EQ(keys::synced_key("Progress"), &keys::kProgress);
  EXPECT_EQ(keys::synced_key("Total"), nullptr);
  struct Case {
    const SyncedKey& key;
    double value;
    bool valid;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {{keys::kProgress, 212, true},  {keys::kProgress, 141, false},
                        {keys::kProgress, 111.5, false}, {keys::kFirsttime, 0, true},
                        {keys::kFirsttime, 2, false},   {keys::kNextworkout, 1.7e9, true},
                        {keys::kNextworkout, nan, false}, {keys::kProgress, nan, false},
                        {keys::kRestLength, 0, true},   {keys::kRestLength, 90, true},
                        {keys::kRestLength, 31, false}, {keys::kRestLength, nan, false}};
  for (const Case& c : cases) EXPECT_EQ(c.key.valid(c.value), c.valid) << c.key.name << " " << c.value;
}

class CountingRandom final : public platform::Random {
 public:
  std::size_t below(std::size_t n) override { return next_++ % n; }

 private:
  std::size_t next_ = 0;
};

// Reproducible runs give the same ids; days done at other moments never share one, even from
// the same choices; device ids come from the system and differ.
TEST(DayIds, FollowTheSeedAndTheCompletionTime) {
  CountingRandom a, b, c;
  const std::string first = new_day_id(a, 1738404000);
  EXPECT_EQ(first.size(), 16u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(new_day_id(b, 1738404000), first);
  EXPECT_NE(new_day_id(c, 1738404000.001), first);
  EXPECT_EQ(new_day_id(a, std::numeric_limits<double>::quiet_NaN()).size(), 16u);
}

}  // namespace
}  // namespace korvana::save
