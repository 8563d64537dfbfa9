/*
 * Moves a reminder through two lists: schedule_ until it falls due, then held_ until the user has
 * seen it. show_due and deliver_due make that move and hand a callback to the overlay or the
 * launcher, which ends in reached. Both lists are written to the file together, so a reminder
 * still held when the program ends is read back at the next start.
 */
#include "desktop/reminder_notifier.h"

#include <algorithm>
#include <iostream>

#include "common/system/data_file.h"

namespace korvana::desktop {

ReminderNotifier::ReminderNotifier(platform::FileSystem& fs, std::string path, Launcher& launcher,
                                   const platform::Clock& clock)
    : fs_(fs), path_(std::move(path)), launcher_(launcher), clock_(clock) {
  if (auto contents = common::read_data_file(fs_, path_)) {
    schedule_ = parse_schedule(*contents);
  } else {
    // store checks this flag, so contents that could not be read are not replaced by an empty
    // schedule.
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

void ReminderNotifier::cancel_all() {
  schedule_.reminders.clear();
  held_.clear();
  store();
}

void ReminderNotifier::show_due(overlay::OverlayStack& overlays,
                                const overlay::TextMeasure& measure) {
  // take_due removes whatever is due but returns one reminder, so a call opens at most one
  // overlay.
  if (auto r = take_due(schedule_, clock_.now())) {
    // The callback keeps its own copy because *r is moved into held_ below; it also keeps this, so
    // the notifier must outlive the overlay.
    overlays.open(overlay::ChoiceBox(overlay::ChoiceBox::Style::Card, r->title, r->message, {"OK"},
                                     measure),
                  [this, r = *r](std::size_t) { reached(r); });
    held_.push_back(std::move(*r));
  }
}

// A due reminder is tried once a run; one notify-send could not show waits in the file for the
// next start.
void ReminderNotifier::deliver_due() {
  if (auto r = take_due(schedule_, clock_.now())) {
    launcher_.launch({"notify-send", "--app-name=Korvana", "--", r->title, r->message},
                     [this, r = *r](bool shown) {
                       if (shown) reached(r);
                     });
    held_.push_back(std::move(*r));
  }
}

void ReminderNotifier::reached(const Reminder& r) {
  // Matches by value and erases one entry, so two equal held reminders need two callbacks.
  auto it = std::find(held_.begin(), held_.end(), r);
  if (it == held_.end()) return;  // cancelled meanwhile
  held_.erase(it);
  store();
}

void ReminderNotifier::store() {
  if (!file_usable_) return;
  // Merges into a copy, so that held reminders are saved without falling due again in this run.
  Schedule all = schedule_;
  all.reminders.insert(all.reminders.end(), held_.begin(), held_.end());
  if (auto s = common::replace_data_file(fs_, path_, format_schedule(all)); !s.is_ok()) {
    std::cerr << "korvana: cannot write the reminder schedule: " << s.message() << '\n';
  }
}

}  // namespace korvana::desktop
