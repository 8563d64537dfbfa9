#pragma once
// The platform's dialogs as overlays: the number dialog, the message box and the question. A
// confirmed or cancelled one reaches the app as a dialog result carrying the dialog's id. The
// file picker is the backend's own (set_file_picker); without one, picking answers unconfirmed.

#include <functional>
#include <map>

#include "common/overlays/overlay_stack.h"
#include "platform/dialogs.h"
#include "runtime/runtime.h"

namespace korvana::overlay {

// The message box: the text and an OK button.
ChoiceBox message_box(std::string text, const TextMeasure& measure);
// A question: the text, the cancelling button, then the confirming one.
ChoiceBox question_box(std::string text, std::string cancel, std::string confirm,
                       const TextMeasure& measure);

class OverlayDialogs final : public platform::Dialogs {
 public:
  OverlayDialogs(OverlayStack& stack, const TextMeasure& measure)
      : stack_(stack), measure_(measure) {}
  // Results are queued on this runtime; before attach() they are dropped.
  void attach(rt::Runtime& runtime) { runtime_ = &runtime; }

  // Called with a pick request's id; the backend answers through file_picked().
  using FilePicker = std::function<void(int id)>;
  void set_file_picker(FilePicker picker) { picker_ = std::move(picker); }
  // The answer to pick request `id`: the file, or nothing when the user picked none.
  void file_picked(int id, std::optional<PickedFile> file);

  int open_number_dialog(std::string_view prompt, double default_value) override;
  void show_message(std::string_view text) override;
  int ask(std::string_view question, std::string_view cancel, std::string_view confirm) override;
  int pick_file() override;
  std::optional<PickedFile> picked_file(int id) const override;
  int open_form(std::string_view title, std::string_view note, std::vector<FormField> fields,
                std::string_view cancel, std::string_view confirm) override;
  std::optional<std::vector<std::string>> take_form_values(int id) override;

 private:
  OverlayStack& stack_;
  const TextMeasure& measure_;
  rt::Runtime* runtime_ = nullptr;
  int last_id_ = 0;
  FilePicker picker_;
  std::map<int, PickedFile> picked_;
  std::map<int, std::vector<std::string>> forms_;
};

}  // namespace korvana::overlay
