/*
 * Rebuilds the notifier's schedule from the saved setting: the old entries go first, then
 * chosen_day_reminders works out the times and each gets its own saying. No state is kept here, so
 * a repeated call replaces the schedule.
 */
#include "training/reminder_plan.h"

#include "training/reminder.h"
#include "training/reminder_days.h"
#include "training/sayings.h"

namespace korvana::training {
namespace {

// Today's date when the last day record was trained today.
std::optional<platform::CivilDate> trained_today(const save::SaveFile& file,
                                                 platform::DateTime now) {
  const auto today = platform::local_date(now);
  // With a stored count of 5 this looks up record 4, the last one.
  const auto key = save::day_key(file.read(save::keys::kDay) - 1);
  if (!today || !key || file.read_date(*key) != platform::date_text(*today)) return std::nullopt;
  return today;
}

}  // namespace

void schedule_reminders(const core::Platform& platform, const save::SaveFile& file) {
  // Comes before the mode check, so leaving chosen days also clears their reminders.
  platform.notifier.cancel_all();
  const save::ReminderSetting setting = save::read_reminders(file);
  if (setting.mode != save::ReminderMode::ChosenDays) return;
  const platform::DateTime now = platform.clock.now();
  for (platform::DateTime at :
       chosen_day_reminders(setting.days, setting.minute, now, trained_today(file, now))) {
    const std::string_view saying = kReminderSayings[platform.random.below(kReminderSayings.size())];
    platform.notifier.schedule(at, text::tr(kReminderTitle), text::tr(saying), kChosenDaysData);
  }
}

void renew_chosen_day_reminders(const core::Platform& platform, const save::SaveFile& file) {
  // Tested here because schedule_reminders would cancel the reminders of other modes.
  if (save::read_reminders(file).mode == save::ReminderMode::ChosenDays) {
    schedule_reminders(platform, file);
  }
}

}  // namespace korvana::training
