#pragma once
// The reminder schedule file: a comment line, then one reminder a line,
//   2025-02-03T10:00:00<TAB>title<TAB>message<TAB>data
// with the time in local ISO 8601 and tabs, line breaks and backslashes in the texts escaped
// as \t, \n, \r and \\. Lines that are not reminders are kept as they are, so a damaged or
// hand-edited file loses nothing when the schedule is written back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace korvana::desktop {

struct Reminder {
  platform::DateTime at = 0;
  std::string title;
  std::string message;
  std::string data;
  bool operator==(const Reminder&) const = default;
};

struct Schedule {
  std::vector<Reminder> reminders;
  std::vector<std::string> other_lines;  // kept verbatim, in their order
};

Schedule parse_schedule(std::string_view contents);
std::string format_schedule(const Schedule& schedule);

// Takes the reminders due at `now` out of the schedule and gives the one to show
// (training::reminder_to_show: the latest); the others due are past their point and dropped.
std::optional<Reminder> take_due(Schedule& schedule, platform::DateTime now);

}  // namespace korvana::desktop
