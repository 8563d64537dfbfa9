/*
 * Turns each dialog request into an overlay on the shared stack and hands back an id at once. The
 * answer comes later: the stack runs the callback given here when the overlay finishes, and that
 * queues a result under the same id. Picked files and form values don't travel in the result; they
 * wait in maps by id until asked for. The callbacks hold `this`, so this object must outlive the
 * overlays it opened.
 */
#include "common/overlays/overlay_dialogs.h"

#include <string>
#include "text/translate.h"

namespace korvana::overlay {

ChoiceBox message_box(std::string text, const TextMeasure& measure) {
  return ChoiceBox(ChoiceBox::Style::Card, "", std::move(text), {std::string(text::tr("OK"))}, measure);
}

ChoiceBox question_box(std::string text, std::string cancel, std::string confirm,
                       const TextMeasure& measure) {
  // The confirming button must stay second: ask() takes choice 1 as a yes.
  return ChoiceBox(ChoiceBox::Style::Card, "", std::move(text), {std::move(cancel), std::move(confirm)},
                   measure);
}

int OverlayDialogs::open_number_dialog(std::string_view prompt, double default_value) {
  // One counter serves all kinds of request, so an id also tells a form from a question; the first
  // id is 1.
  const int id = ++last_id_;
  stack_.open(NumberDialog(std::string(prompt), default_value, measure_),
              [this, id](bool confirmed, double value) {
                if (runtime_) runtime_->queue_dialog_result({id, confirmed, value});
              });
  return id;
}

void OverlayDialogs::show_message(std::string_view text) {
  // With an empty callback the stack just closes the box: no id is used and no result is queued.
  stack_.open(message_box(std::string(text), measure_), {});
}

int OverlayDialogs::ask(std::string_view question, std::string_view cancel, std::string_view confirm) {
  const int id = ++last_id_;
  stack_.open(question_box(std::string(question), std::string(cancel), std::string(confirm), measure_),
              [this, id](std::size_t choice) {
                if (runtime_) runtime_->queue_dialog_result({id, choice == 1, 0});
              });
  return id;
}

int OverlayDialogs::pick_file() {
  const int id = ++last_id_;
  if (picker_) {
    picker_(id);
  } else {
    file_picked(id, std::nullopt);
  }
  return id;
}

void OverlayDialogs::file_picked(int id, std::optional<PickedFile> file) {
  if (file) picked_[id] = std::move(*file);
  // Queued after the file is stored, so that picked_file() finds it once the app handles the
  // result.
  if (runtime_) runtime_->queue_dialog_result({id, picked_.contains(id), 0});
}

std::optional<platform::Dialogs::PickedFile> OverlayDialogs::picked_file(int id) const {
  const auto it = picked_.find(id);
  if (it == picked_.end()) return std::nullopt;
  // A copy; the entry stays, so the same id can be asked for again.
  return it->second;
}

int OverlayDialogs::open_form(std::string_view title, std::string_view note,
                              std::vector<FormField> fields, std::string_view cancel,
                              std::string_view confirm) {
  const int id = ++last_id_;
  stack_.open(FormDialog(std::string(title), std::string(note), std::move(fields), std::string(cancel),
                         std::string(confirm), measure_),
              [this, id](bool confirmed, std::vector<std::string> values) {
                // Only a confirmed form leaves values behind; after a cancelled one
                // take_form_values() returns nothing.
                if (confirmed) forms_[id] = std::move(values);
                if (runtime_) runtime_->queue_dialog_result({id, confirmed, 0});
              });
  return id;
}

std::optional<std::vector<std::string>> OverlayDialogs::take_form_values(int id) {
  const auto it = forms_.find(id);
  if (it == forms_.end()) return std::nullopt;
  std::vector<std::string> values = std::move(it->second);
  // The values are handed over once: a second call with the same id returns nothing.
  forms_.erase(it);
  return values;
}

}  // namespace korvana::overlay
