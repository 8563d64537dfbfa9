#pragma once
// The Reminders screen's choice, as kept in the save file's [Reminders] section on this device
// alone (sync does not carry it): when reminders come, on which weekdays and at what time.

#include "save/save_file.h"

namespace korvana::save {

enum class ReminderMode { AfterTrainingDay, ChosenDays, Off };

struct ReminderSetting {
  ReminderMode mode = ReminderMode::AfterTrainingDay;
  unsigned days = 0b0010101;  // bit 0 Monday ... bit 6 Sunday: Monday, Wednesday, Friday
  int minute = 18 * 60;       // the time of day, in minutes after midnight (local wall-clock)
};

// What is stored, each value checked: a missing or unreadable one reads as its default.
ReminderSetting read_reminders(const SaveFile& file);
void write_reminders(SaveFile& file, const ReminderSetting& setting);

}  // namespace korvana::save
