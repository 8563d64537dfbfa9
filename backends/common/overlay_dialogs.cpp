#include "common/overlay_dialogs.h"

#include <string>

namespace korvana::overlay {

int OverlayDialogs::open_number_dialog(std::string_view prompt, double default_value) {
  const int id = ++last_id_;
  stack_.open(NumberDialog(std::string(prompt), default_value, measure_),
              [this, id](bool confirmed, double value) {
                if (runtime_) runtime_->queue_dialog_result({id, confirmed, value});
              });
  return id;
}

void OverlayDialogs::show_message(std::string_view text) {
  stack_.open(ChoiceBox(ChoiceBox::Style::Card, "", std::string(text), {"OK"}, measure_), {});
}

}  // namespace korvana::overlay
