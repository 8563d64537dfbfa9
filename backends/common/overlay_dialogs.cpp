/*
 * Opens number dialogs and messages on the overlay stack, numbering the dialogs from 1 so that
 * each result can be matched to its call.
 */
#include "common/overlay_dialogs.h"

#include <string>

namespace korvana::overlay {

ChoiceBox message_box(std::string text, const TextMeasure& measure) {
  return ChoiceBox(ChoiceBox::Style::Card, "", std::move(text), {"OK"}, measure);
}

int OverlayDialogs::open_number_dialog(std::string_view prompt, double default_value) {
  const int id = ++last_id_;
  stack_.open(NumberDialog(std::string(prompt), default_value, measure_),
              [this, id](bool confirmed, double value) {
                // runtime_ is read when the dialog closes, so this object must still exist then.
                if (runtime_) runtime_->queue_dialog_result({id, confirmed, value});
              });
  return id;
}

void OverlayDialogs::show_message(std::string_view text) {
  stack_.open(message_box(std::string(text), measure_), {});
}

}  // namespace korvana::overlay
