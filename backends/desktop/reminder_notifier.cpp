#include "desktop/reminder_notifier.h"

#include <iostream>

#include "desktop/data_file.h"

namespace korvana::desktop {

ReminderNotifier::ReminderNotifier(platform::FileSystem& fs, std::string path, Launcher& launcher,
                                   const platform::Clock& clock)
    : fs_(fs), path_(std::move(path)), launcher_(launcher), clock_(clock) {
  if (auto contents = read_data_file(fs_, path_)) {
    schedule_ = parse_schedule(*contents);
  } else {
    file_usable_ = false;
    std::cerr << "korvana: cannot use the reminder schedule " << path_
              << "; reminders are kept for this run only\n";
  }
}

void ReminderNotifier::schedule(platform::DateTime at, std::string_view title,
                                std::string_view message, std::string_view data) {
  if (!platform::local_date_time(at)) return;  // no date a notification could fire at
  schedule_.reminders.push_back(
      {at, std::string(title), std::string(message), std::string(data)});
  store();
}

void ReminderNotifier::deliver_due() {
  auto due = take_due(schedule_, clock_.now());
  if (due.empty()) return;
  for (const Reminder& r : due) {
    launcher_.launch({"notify-send", "--app-name=Korvana", "--", r.title, r.message});
  }
  store();
}

void ReminderNotifier::store() {
  if (!file_usable_) return;
  if (auto s = replace_data_file(fs_, path_, format_schedule(schedule_)); !s.is_ok()) {
    std::cerr << "korvana: cannot write the reminder schedule: " << s.message() << '\n';
  }
}

}  // namespace korvana::desktop
