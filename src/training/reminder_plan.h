#pragma once
// This device's reminders on the user's chosen days, handed to the notifier: scheduled anew
// (every earlier reminder cancelled) from the setting in force and the last training day.

#include "core/context.h"
#include "save/reminder_setting.h"
#include "save/save_file.h"

namespace korvana::training {

inline constexpr std::string_view kChosenDaysData = "chosen_days";

// Cancels every scheduled reminder and, on chosen days, schedules the next two weeks' (none on
// a day already trained). For a change of the setting.
void schedule_reminders(const core::Platform& platform, const save::SaveFile& file);

// The same, only on chosen days: at the app's start and its return to the foreground, so that
// the reminders keep their wall-clock time through a change of time zone or summer time, and
// after a training day, whose day they leave out. Otherwise the reminders scheduled stand.
void renew_chosen_day_reminders(const core::Platform& platform, const save::SaveFile& file);

}  // namespace korvana::training
