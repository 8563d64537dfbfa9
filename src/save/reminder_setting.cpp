/*
 * Stores the reminder choice as three numbers and checks each separately on reading, so one bad
 * value leaves the other two in force.
 */
#include "save/reminder_setting.h"

#include <cmath>

namespace korvana::save {
namespace {

bool whole_between(double v, double low, double high) {
  // NaN, the fallback of these keys, fails here, as does a fraction such as 2.5.
  return std::isfinite(v) && v == std::floor(v) && v >= low && v <= high;
}

}  // namespace

ReminderSetting read_reminders(const SaveFile& file) {
  ReminderSetting s;
  if (const double mode = file.read(keys::kRemindersMode); whole_between(mode, 0, 2)) {
    s.mode = static_cast<ReminderMode>(static_cast<int>(mode));
  }
  if (const double days = file.read(keys::kRemindersDays); whole_between(days, 0, 127)) {
    s.days = static_cast<unsigned>(days);
  }
  // 1439 is 23:59; a stored 1440 is refused and leaves 1080, which is 18:00.
  if (const double minute = file.read(keys::kRemindersTime); whole_between(minute, 0, 24 * 60 - 1)) {
    s.minute = static_cast<int>(minute);
  }
  return s;
}

void write_reminders(SaveFile& file, const ReminderSetting& setting) {
  file.write(keys::kRemindersMode, static_cast<int>(setting.mode));
  file.write(keys::kRemindersDays, setting.days);
  file.write(keys::kRemindersTime, setting.minute);
}

}  // namespace korvana::save
