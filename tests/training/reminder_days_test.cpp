/*
 * Checks which reminders follow from a set of chosen weekdays, a minute of the day and the current
 * time. Each case fixes its own current time, and the results are turned back into local text, so
 * the comparison is by wall clock and also holds across the change to summer time.
 */
#include "training/reminder_days.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/in_zone.h"

namespace korvana::training {
namespace {

using platform::CivilDate;

using testing::InZone;

// One bit for each weekday, Monday lowest; Thursday's 8 is not needed here.
constexpr unsigned kMon = 1, kTue = 2, kWed = 4, kFri = 16, kSat = 32, kSun = 64;

// The reminders in local ISO form, from a Saturday 2025-02-01 at 10:00 unless the case says.
TEST(ReminderDays, ChosenWeekdaysAtTheirTime) {
  // The zone must be in force before any case is parsed or formatted, as both work in local time.
  InZone zone("Europe/Berlin");
  struct Case {
    const char* what;
    unsigned days;
    int minute;
    const char* now;
    std::optional<CivilDate> trained;
    // Today counts as the first day: 14 from 1 February ends on the 14th, so Saturday the 15th
    // gives no reminder.
    int ahead;
    std::vector<std::string> at;
  };
  // A reminder must lie after now: minute 600 is 10:00, already gone at 10:00:00. Minute 150 is
  // 02:30, which does not exist on 30 March, and becomes 03:30.
  const Case cases[] = {
      {"none chosen", 0, 1080, "2025-02-01T10:00:00", {}, 14, {}},
      {"today later and next week", kSat, 1080, "2025-02-01T10:00:00", {}, 14,
       {"2025-02-01T18:00:00", "2025-02-08T18:00:00"}},
      {"today's time gone", kSat, 600, "2025-02-01T10:00:00", {}, 14, {"2025-02-08T10:00:00"}},
      {"today trained", kSat | kSun, 1080, "2025-02-01T10:00:00", CivilDate{1, 2, 2025}, 8,
       {"2025-02-02T18:00:00", "2025-02-08T18:00:00"}},
      {"an older day trained skips nothing", kSat, 1080, "2025-02-01T10:00:00",
       CivilDate{25, 1, 2025}, 7, {"2025-02-01T18:00:00"}},
      {"several weekdays in order", kMon | kWed | kFri, 5, "2025-02-01T10:00:00", {}, 7,
       {"2025-02-03T00:05:00", "2025-02-05T00:05:00", "2025-02-07T00:05:00"}},
      {"the wall-clock time across summer time", kSun, 1080, "2025-03-25T10:00:00", {}, 14,
       {"2025-03-30T18:00:00", "2025-04-06T18:00:00"}},
      {"a time summer time skips", kSun, 150, "2025-03-29T10:00:00", {}, 2, {"2025-03-30T03:30:00"}},
      {"the last minute of the day", kTue, 1439, "2025-02-04T23:58:00", {}, 1,
       {"2025-02-04T23:59:00"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (platform::DateTime t :
         chosen_day_reminders(c.days, c.minute, *platform::parse_iso_local(c.now), c.trained, c.ahead)) {
      got.push_back(platform::format_iso_local(t));
    }
    EXPECT_EQ(got, c.at) << c.what;
  }
}

TEST(ReminderDays, NoDateNoReminders) {
  // 127 chooses all seven weekdays, so the empty result comes from the missing time alone.
  EXPECT_TRUE(chosen_day_reminders(127, 1080, std::numeric_limits<double>::quiet_NaN(), {}).empty());
}

}  // namespace
}  // namespace korvana::training
