#pragma once
// Reminders on chosen weekdays at a wall-clock time, as a pure rule: the times they fall due,
// in the device's local time, skipping a day already trained.

#include <optional>
#include <vector>

#include "platform/date_time.h"

namespace korvana::training {

// How far ahead reminders are scheduled: two weeks. The app schedules them again at every
// start and return to the foreground, so the wall-clock time holds across time-zone changes.
inline constexpr int kReminderDaysAhead = 14;

// The reminders of the `days_ahead` local dates from `now`'s on: one at `minute` (after local
// midnight) on each date whose weekday is in `days` (bit 0 Monday ... bit 6 Sunday), after
// `now` and not on `trained` (the date of the last training day), in order. A time that a
// summer-time change skips comes as the local clock reads it after the change.
std::vector<platform::DateTime> chosen_day_reminders(unsigned days, int minute,
                                                     platform::DateTime now,
                                                     std::optional<platform::CivilDate> trained,
                                                     int days_ahead = kReminderDaysAhead);

}  // namespace korvana::training
