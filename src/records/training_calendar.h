#pragma once
// The next training day as an iCalendar file (RFC 5545) that the user adds to a calendar: one
// event at the day's local time, named "Time to Workout!", with an alarm at its start.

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

// One content line: folded after 75 octets with CR LF and a space, never inside a UTF-8
// character, and ended with CR LF.
std::string folded_line(std::string_view line);

}  // namespace korvana::records
