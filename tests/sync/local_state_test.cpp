// The save file as sync reads it, and a merged state written back into it.

#include "sync/local_state.h"

#include <gtest/gtest.h>

#include "support/file_system_doubles.h"
#include "support/simulated_disk.h"
#include "sync/merge.h"

namespace korvana::sync {
namespace {

// Checks how a save file becomes the SyncState that sync merges, and how a merged state goes back
// into the file. The reading tests parse a text and compare what state_of_save makes of it. The
// writing tests read the store, adopt a device id, change the state as a merge might, call
// write_state and look at the document again.
constexpr platform::DateTime kNow = 1738404000;  // 2025-02-01T10:00:00Z

using korvana::testing::FaultyFileSystem;
using korvana::testing::SimulatedDisk;

storage::IniDocument parsed(std::string_view text) {
  storage::IniDocument doc;
  EXPECT_TRUE(doc.parse(text));
  return doc;
}

// A file from before sync: no ids, no stamps, "Total" 5 above its days.
constexpr std::string_view kOldFile =
    "[save1]\nProgress=212\nFirsttime=0\nTotal=50\nDay=3\n"
    "[Date]\n0=\"1/2/2025\"\n1=\"1/2/2025\"\n2=\"3/2/2025\"\n"
    "[Dailytotal]\n0=10\n1=20\n2=15\n";

// The place in an id counts the days of one date: the second 1/2/2025 gets 1, while 3/2/2025
// starts at 0 again. The 5 reps that the days do not explain (50 - 45) go into a counter named
// after the first day's id.
TEST(LocalState, DaysFromBeforeSyncGetIdsOfTheirDatePlaceAndReps) {
  const SyncState s = state_of_save(parsed(kOldFile), kNow);
  ASSERT_EQ(s.days.size(), 3u);
  EXPECT_EQ(s.days[0].id, "1/2/2025#0#10");
  EXPECT_EQ(s.days[1].id, "1/2/2025#1#20");
  EXPECT_EQ(s.days[2].id, "3/2/2025#0#15");
  EXPECT_FALSE(s.days[0].completed);
  EXPECT_EQ(s.device, "");
  // Set before sync: older than any stamped change.
  EXPECT_EQ(s.values.at("Progress"), (StampedValue{212, {kUnstampedTime, ""}}));
  EXPECT_FALSE(s.values.contains("Nextworkout"));
  EXPECT_EQ(s.counters, (std::map<std::string, double>{{"before-sync-1/2/2025#0#10", 5}}));
}

// Each bad value is dropped, not clamped or replaced by a default, and a negative total without
// days yields no counter.
TEST(LocalState, ValuesThatAreNoValidValueAreLeftOut) {
  const SyncState s = state_of_save(parsed("[save1]\nProgress=141\nFirsttime=5\nNextworkout=nan\nTotal=-4\n[Rest]\nRestlength=31\n"), kNow);
  EXPECT_TRUE(s.values.empty());
  EXPECT_TRUE(s.counters.empty());
}

TEST(LocalState, ALinkedFileKeepsItsIdsStampsAndCounters) {
  const SyncState s = state_of_save(parsed(
      "[save1]\nProgress=311\nTotal=40\nDay=1\n[Date]\n0=\"1/2/2025\"\n[Dailytotal]\n0=10\n"
      "[Dayid]\n0=\"abc\"\n[Daytime]\n0=1738404000.5\n[Sync]\nDevice=\"me\"\nClock=900\n"
      "[Rest]\nRestlength=90\n[Syncstamp]\nProgress=800\nRestlength=850\n"
      "[Syncstampdevice]\nProgress=\"other\"\nRestlength=\"\"\n"
      "[Synccounters]\nother=12\nbefore-sync-x=8\n"), kNow);
  EXPECT_EQ(s.device, "me");
  EXPECT_EQ(s.days[0], (Day{"abc", "1/2/2025", 10, 1738404000.5}));
  EXPECT_EQ(s.values.at("Progress"), (StampedValue{311, {800, "other"}}));
  EXPECT_EQ(s.values.at("Restlength"), (StampedValue{90, {850, "me"}}));
  // This device's own counter is what remains of the total: 40, less 10 for the day, less 12 and 8
  // for the stored counters, is 10.
  EXPECT_EQ(s.counters, (std::map<std::string, double>{{"other", 12}, {"before-sync-x", 8}, {"me", 10}}));
}

TEST(LocalState, AdoptingAnIdStampsTheChangesAsThisDevicesAndNamesItsCounter) {
  SyncState fresh = state_of_save(parsed("[save1]\nTotal=6\n[Syncstamp]\nFirsttime=5\n[save1]\nFirsttime=0\n"), kNow);
  const SyncState s = adopt(fresh, "me");
  EXPECT_EQ(s.device, "me");
  EXPECT_EQ(s.values.at("Firsttime").stamp, (Stamp{5, "me"}));
  // With no day record to name it after, the whole total of 6 becomes a counter named after the
  // adopted id.
  EXPECT_EQ(s.counters, (std::map<std::string, double>{{"before-sync-me", 6}}));
}

class WriteStateTest : public ::testing::Test {
 protected:
  // The order of these three matters: members are built as declared, and each of the next two is
  // built on the one before it.
  SimulatedDisk disk;
  FaultyFileSystem counted{disk};
  storage::IniFile store{counted, "/d/savedata.ini"};

  int writes() const { return counted.count(FaultyFileSystem::kNewFile); }
};

TEST_F(WriteStateTest, RebuildsTheRecordsInOrderAndReadsBackAsWritten) {
  disk.put("/d/savedata.ini", std::string(kOldFile) + "[Daytime]\n0=5\n");
  store.open();
  SyncState merged = adopt(state_of_save(store.document(), kNow), "me");
  // Goes in at place 1, so the days from there on move up one key: 3/2/2025 goes from 2 to 3.
  merged.days.insert(merged.days.begin() + 1, Day{"new", "1/2/2025", 30, std::nullopt});
  merged.days[0].completed.reset();
  merged.counters["other"] = 4;
  merged.values["Nextworkout"] = {1738490400, {2000, "other"}};
  merged.values["Restlength"] = {90, {1500, "other"}};
  write_state(store, merged, kNow);
  const auto& doc = store.document();
  EXPECT_EQ(doc.text("Dayid", "1"), "new");
  EXPECT_EQ(doc.text("Date", "3"), "3/2/2025");
  EXPECT_EQ(doc.number("Dailytotal", "1"), 30);
  EXPECT_EQ(doc.number("save1", "Day"), 4);
  EXPECT_EQ(doc.number("save1", "Total"), 10 + 30 + 20 + 15 + 5 + 4);
  EXPECT_EQ(doc.number("Sync", "Clock"), 2000);
  EXPECT_EQ(doc.number("Rest", "Restlength"), 90);  // in its own section
  EXPECT_FALSE(doc.number("Daytime", "0"));  // the day there now has no time
  // The total's 9 above the days' 75 is used up by the counters 5 and 4, so reading back adds no
  // counter for "me".
  EXPECT_EQ(state_of_save(doc, kNow), merged);
}

TEST_F(WriteStateTest, AStateThatBringsNothingWritesNothing) {
  store.open();
  SyncState s = adopt(state_of_save(store.document(), kNow), "me");
  s.days = {Day{"a", "1/2/2025", 10, 100}};
  s.values["Progress"] = {212, {50, "me"}};
  write_state(store, s, kNow);
  const int after_first = writes();
  // Without this, the last check would also hold if no write were ever counted.
  EXPECT_GT(after_first, 0);
  write_state(store, state_of_save(store.document(), kNow), kNow);
  EXPECT_EQ(writes(), after_first);
}

TEST_F(WriteStateTest, RecordsAboveTheRebuiltOnesKeepTheIdTheyWereReadWith) {
  // Keys 0 and 5: a gap only a damaged file has.
  disk.put("/d/savedata.ini", "[Date]\n0=\"1/2/2025\"\n5=\"2/2/2025\"\n[Dailytotal]\n0=10\n5=20\n");
  store.open();
  const SyncState s = adopt(state_of_save(store.document(), kNow), "me");
  write_state(store, s, kNow);
  EXPECT_EQ(store.document().text("Dayid", "5"), "2/2/2025#0#20");
  // Read again, the day under "5" is the one under "1", not another.
  const SyncState again[] = {state_of_save(store.document(), kNow)};
  // Days are matched by id even within a single state, so the day stored under both "1" and "5"
  // counts once. That works only because the record under "5" kept its id.
  EXPECT_EQ(merge(again).days.size(), 2u);
}

}  // namespace
}  // namespace korvana::sync
