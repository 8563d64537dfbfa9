// The merge of what devices hold, case by case: days, single values, counters.

#include "sync/merge.h"

#include <gtest/gtest.h>

#include "platform/date_time.h"

namespace korvana::sync {
namespace {

// Days, values and counters start empty; each test fills in just those it is about.
SyncState device(std::string id) {
  SyncState s;
  s.device = std::move(id);
  return s;
}

// An empty completion time stands for a day from before sync, which has only its date to be sorted
// by.
Day day(std::string id, std::string date, double reps, std::optional<double> completed) {
  return {std::move(id), std::move(date), reps, completed};
}

// Joins the ids in the order the state holds them, so one comparison checks both which days there
// are and how they are sorted.
std::string ids(const SyncState& s) {
  std::string out;
  for (const Day& d : s.days) out += (out.empty() ? "" : " ") + d.id;
  return out;
}

// Both devices hold x, which must appear once. The time of y, 200, lies between those of x and z,
// so appending b's days to a's would give the wrong order.
TEST(Merge, DaysAreTheUnionByIdInOrderOfCompletion) {
  SyncState a = device("a"), b = device("b");
  a.days = {day("x", "1/2/2025", 10, 100), day("z", "3/2/2025", 12, 300)};
  b.days = {day("x", "1/2/2025", 10, 100), day("y", "2/2/2025", 11, 200)};
  const SyncState states[] = {a, b};
  const SyncState m = merge(states);
  // The result takes the id of the first state, so a device that merges has to pass its own state
  // first.
  EXPECT_EQ(m.device, "a");
  EXPECT_EQ(ids(m), "x y z");
}

TEST(Merge, DaysFromBeforeSyncSortAtTheStartOfTheirDateInTheirPlace) {
  // Built from local time, so that it falls after the start of 2/2/2025 in whatever time zone the
  // test runs.
  const double noon_2_feb = platform::from_local({{2, 2, 2025}, 12, 0, 0});
  SyncState a = device("a");
  a.days = {
      day("t", "2/2/2025", 10, noon_2_feb),
      day("2/2/2025#1#20", "2/2/2025", 20, std::nullopt),
      day("2/2/2025#0#15", "2/2/2025", 15, std::nullopt),
      day("1/2/2025#0#10", "1/2/2025", 10, std::nullopt),
      day("junk#0#5", "None", 5, std::nullopt),
  };
  const SyncState states[] = {a};
  // The input is in exactly the reverse order. A date that cannot be read sorts before every real
  // one, and days without a time on the same date follow the place in their id.
  EXPECT_EQ(ids(merge(states)), "junk#0#5 1/2/2025#0#10 2/2/2025#0#15 2/2/2025#1#20 t");
}

// The stamp decides, not the size of the value: 311 stamped 200 beats 523 stamped 100. At equal
// times the device id decides, so two devices reach the same result whichever state each puts
// first.
TEST(Merge, EachValueGoesToItsLaterStamp) {
  struct Case {
    std::string name;
    // An empty optional leaves the key out of that device's values, which is not the same as a
    // value of zero.
    std::optional<StampedValue> here, there;
    std::optional<double> result;
  };
  const Case cases[] = {
      {"later there wins", StampedValue{212, {100, "a"}}, StampedValue{523, {200, "b"}}, 523},
      {"later here wins", StampedValue{212, {300, "a"}}, StampedValue{523, {200, "b"}}, 212},
      {"a level may go down", StampedValue{523, {100, "a"}}, StampedValue{311, {200, "b"}}, 311},
      {"a tie goes to the larger device id", StampedValue{212, {100, "a"}}, StampedValue{523, {100, "b"}}, 523},
      {"a tie the other way", StampedValue{212, {100, "c"}}, StampedValue{523, {100, "b"}}, 212},
      {"never set here: there wins", std::nullopt, StampedValue{523, {1, "b"}}, 523},
      {"never set there: here stays", StampedValue{212, {1, "a"}}, std::nullopt, 212},
      {"never set anywhere: stays unset", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SyncState here = device("a"), there = device("b");
    if (c.here) here.values["Progress"] = *c.here;
    if (c.there) there.values["Progress"] = *c.there;
    const SyncState states[] = {here, there};
    const SyncState m = merge(states);
    const auto it = m.values.find("Progress");
    // Looked up with find, because in the last case the key must be missing from the result.
    const std::optional<double> got = it == m.values.end() ? std::nullopt : std::optional(it->second.value);
    EXPECT_EQ(got, c.result) << c.name;
  }
}

// Neither state wins as a whole: a has the later Progress, 300 against 200, and b the later
// Nextworkout, 400 against 100. Firsttime is only in b, and its 0 counts as a set value.
TEST(Merge, ValuesAreMergedOneByOne) {
  SyncState a = device("a"), b = device("b");
  a.values = {{"Progress", {212, {300, "a"}}}, {"Nextworkout", {1.0e9, {100, "a"}}}};
  b.values = {{"Progress", {523, {200, "b"}}}, {"Nextworkout", {2.0e9, {400, "b"}}}, {"Firsttime", {0, {50, "b"}}}};
  const SyncState states[] = {a, b};
  const SyncState m = merge(states);
  EXPECT_EQ(m.values.at("Progress").value, 212);
  EXPECT_EQ(m.values.at("Nextworkout").value, 2.0e9);
  EXPECT_EQ(m.values.at("Firsttime").value, 0);
  // The newest of the three stamps that were kept: 300, 400 and 50.
  EXPECT_EQ(latest_stamp(m), 400);
}

TEST(Merge, TotalCountsEveryDayAndEveryDevicesOwnSetsOnce) {
  SyncState a = device("a"), b = device("b"), c = device("c");
  a.days = {day("x", "1/2/2025", 10, 100)};
  a.counters = {{"a", 4}, {"before-sync-x", 7}};
  b.days = {day("x", "1/2/2025", 10, 100), day("y", "2/2/2025", 20, 200)};
  // An outdated copy of another device's counter must neither replace the newer one nor be added
  // to it: a stays at 4, not 2 or 6.
  b.counters = {{"b", 3}, {"before-sync-x", 7}, {"a", 2}};  // a's counter as b last saw it
  c.counters = {{"c", 0}};
  const SyncState states[] = {a, b, c};
  const SyncState m = merge(states);
  EXPECT_EQ(m.counters.at("a"), 4);
  // Day x and the 7 from before sync are each in two states but count once, which gives 44.
  EXPECT_EQ(total_of(m), 10 + 20 + 4 + 3 + 7);
  // Merging the result again with any of its parts changes nothing.
  const SyncState again[] = {m, b, a};
  // The merged state goes first so that the device id stays the same too. Devices may meet the
  // same data again on any later sync, so repeating a merge must not raise the total.
  EXPECT_EQ(merge(again), m);
}

}  // namespace
}  // namespace korvana::sync
