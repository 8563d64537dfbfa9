/*
 * Stores a finished day under a free key and then sees to the reminders. One SaveFile in its own
 * scope takes the count, date, repetitions and identity; a second, opened after that scope ends,
 * serves the reminder settings. Without a date from the clock the record is still written.
 */
#include "training/day_completion.h"

#include <string>

#include "save/save_file.h"
#include "save/reminder_setting.h"
#include "save/sync_marks.h"
#include "text/translate.h"
#include "training/reminder.h"
#include "training/reminder_plan.h"
#include "training/sayings.h"

namespace korvana::training {
namespace {

bool has_record(const save::SaveFile& file, const std::string& key) {
  return file.read_date(key) != save::keys::kDateFallback;
}

// The days completed before today: "Day" as stored, unless that names no free record key.
double record_count(const save::SaveFile& file, double stored_day) {
  if (auto key = save::day_key(stored_day); key && !has_record(file, *key)) return stored_day;
  // With records "0" to "2" and a stored "Day" of -1, this stops at 3; the caller then writes 4 as
  // the new "Day".
  double free = 0;
  while (has_record(file, *save::day_key(free))) ++free;
  return free;
}

}  // namespace

void complete_training_day(const core::Platform& platform, core::Globals& globals,
                           int repetitions) {
  // One reading of the clock serves the whole completion, so the date, the next day and the
  // reminder agree even around midnight.
  const platform::DateTime now = platform.clock.now();
  const auto today = platform::local_date(now);
  // The saying is drawn before the day's id, so the reminders keep the sayings they had before
  // days had ids.
  std::string_view saying;
  if (today) saying = kReminderSayings[platform.random.below(kReminderSayings.size())];
  const std::string id = save::new_day_id(platform.random, now);
  {
    save::SaveFile file(platform.save);
    // The free key must be found before write_date below fills it, or the day's own record would
    // count as taken.
    globals.days_done = record_count(file, file.read(save::keys::kDay));
    if (today) globals.next_training_day = platform::add_days(now, 1);
    file.write(save::keys::kDay, globals.days_done + 1);
    if (today) save::write_stamped(file, save::keys::kNextworkout, globals.next_training_day, now);
    const std::string date = today ? platform::date_text(*today) : std::string(kUnknownDate);
    // The key exists, because record_count returns only counts for which day_key gave one.
    const std::string key = *save::day_key(globals.days_done);
    file.write_date(key, date);
    file.write_dailytotal(key, repetitions);
    save::write_day_identity(file, key, id, now);
  }
  save::SaveFile file(platform.save);
  const save::ReminderMode mode = save::read_reminders(file).mode;
  if (mode == save::ReminderMode::ChosenDays) renew_chosen_day_reminders(platform, file);
  if (today && mode == save::ReminderMode::AfterTrainingDay) {
    platform.notifier.schedule(reminder_time(now), text::tr(kReminderTitle), text::tr(saying),
                               kReminderData);
  }
}

}  // namespace korvana::training
