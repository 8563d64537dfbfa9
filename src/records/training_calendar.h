#pragma once
// The next training day, or the weekly reminders on chosen days, as an iCalendar file (RFC 5545)
// that the user adds to a calendar: an event at the day's local time, named "Time to Workout!",
// with an alarm at its start.

#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"
#include "save/save_file.h"

namespace korvana::records {

inline constexpr std::string_view kCalendarFileName = "next-training.ics";

// The next training day as stored. Nothing before the first training day (no value stored, as
// after a reset) or when the stored value is no date a calendar can hold (years 1 to 9999).
std::optional<platform::DateTime> stored_next_training_day(const save::SaveFile& file);

// The file's text, CR LF lines folded at 75 octets. The event starts at `start` in floating
// local time; its UID depends only on the start's local date, so adding the same day again
// updates the event instead of doubling it. `stamp` (DTSTAMP, in UTC) is when the file is made.
// `start` and `stamp` must be dates a calendar can hold (stored_next_training_day()).
std::string training_calendar(platform::DateTime start, platform::DateTime stamp);

// The reminders on chosen days as one weekly event, so that the phone's own calendar rings at
// their time when the app is closed: it starts at the first of them from `now` (floating local
// time, so it keeps its wall-clock time in every time zone), recurs each week on the chosen
// weekdays (RRULE with BYDAY; `days` bit 0 Monday ... bit 6 Sunday) at `minute` after midnight,
// with an alarm at its start, and has one UID, so adding it again replaces it. Nothing when no
// weekday is chosen or no date follows `now`.
std::optional<std::string> weekly_training_calendar(unsigned days, int minute,
                                                    platform::DateTime now,
                                                    platform::DateTime stamp);

// What Add to Calendar hands on at `now`: on chosen days their weekly event, else the next
// training day; nothing when neither has a time.
std::optional<std::string> calendar_file(const save::SaveFile& file, platform::DateTime now);

// One content line: folded after 75 octets with CR LF and a space, never inside a UTF-8
// character, and ended with CR LF.
std::string folded_line(std::string_view line);

}  // namespace korvana::records
