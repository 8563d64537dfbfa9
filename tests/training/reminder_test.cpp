/*
 * Checks when a reminder falls due after a training day, and which one is shown when several are
 * waiting. The choice is an index into the caller's list, or nothing when none is due.
 */
#include "training/reminder.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/date_time.h"

namespace korvana::training {
namespace {

using platform::DateTime;

DateTime at(const char* iso) { return *platform::parse_iso_local(iso); }

// The step is in calendar days and carries over the end of a month or year: 28 February 2025 leads
// to 2 March.
TEST(Reminder, FallsDueTwoDaysAfterTheDayAtTheSameTimeOfDay) {
  EXPECT_EQ(reminder_time(at("2025-02-01T10:00:00")), at("2025-02-03T10:00:00"));
  EXPECT_EQ(reminder_time(at("2025-02-28T23:30:00")), at("2025-03-02T23:30:00"));
  EXPECT_EQ(reminder_time(at("2024-12-31T07:00:00")), at("2025-01-02T07:00:00"));
}

// A reminder is due at its exact second. The list need not be sorted, and equal times go to the
// higher index. NaN compares false with any time, so an entry holding it must neither be chosen
// nor hide a valid one.
TEST(Reminder, OfThoseDueOnlyTheLatestIsShown) {
  const DateTime now = at("2025-02-10T12:00:00");
  const DateTime nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::string what;
    std::vector<DateTime> at;
    std::optional<std::size_t> shown;
  };
  const std::vector<Case> cases{
      {"none scheduled", {}, std::nullopt},
      {"none due yet", {at("2025-02-11T10:00:00"), at("2025-02-12T10:00:00")}, std::nullopt},
      {"one due now, to the second", {now}, 0},
      {"the latest of several, whatever their order",
       {at("2025-02-05T10:00:00"), at("2025-02-09T10:00:00"), at("2025-02-07T10:00:00")}, 1},
      {"one due beside one to come", {at("2025-02-12T10:00:00"), at("2025-02-03T10:00:00")}, 1},
      {"of two at the same time, the later in the list",
       {at("2025-02-09T10:00:00"), at("2025-02-09T10:00:00")}, 1},
      {"a reminder without a time is never due", {nan, at("2025-02-01T10:00:00"), nan}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(reminder_to_show(c.at, now), c.shown) << c.what;
}

}  // namespace
}  // namespace korvana::training
