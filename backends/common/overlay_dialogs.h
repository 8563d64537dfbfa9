#pragma once
// The platform's dialogs as overlays: the number dialog and the message box. A confirmed or
// cancelled number dialog reaches the app as a dialog result carrying the dialog's id.

#include "common/overlay_stack.h"
#include "platform/dialogs.h"
#include "runtime/runtime.h"

namespace korvana::overlay {

// The message box: the text and an OK button.
ChoiceBox message_box(std::string text, const TextMeasure& measure);

class OverlayDialogs final : public platform::Dialogs {
 public:
  OverlayDialogs(OverlayStack& stack, const TextMeasure& measure)
      : stack_(stack), measure_(measure) {}
  // Results are queued on this runtime; before attach() they are dropped.
  void attach(rt::Runtime& runtime) { runtime_ = &runtime; }

  int open_number_dialog(std::string_view prompt, double default_value) override;
  void show_message(std::string_view text) override;

 private:
  OverlayStack& stack_;
  const TextMeasure& measure_;
  rt::Runtime* runtime_ = nullptr;
  int last_id_ = 0;
};

}  // namespace korvana::overlay
