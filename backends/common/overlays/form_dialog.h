#pragma once
// A card of text fields, each under its label, with a cancelling and a confirming button: the
// form that links a sync folder. One field has the caret; typed and pasted text goes in at the
// caret, Backspace takes out the character before it, Left and Right move it, Tab and Shift+Tab
// (or a tap) choose the field. Enter confirms, Escape cancels. A secret field shows a dot for
// each character.

#include <optional>
#include <string>
#include <vector>

#include "common/overlays/overlay_input.h"
#include "common/overlays/overlay_scene.h"
#include "platform/dialogs.h"

namespace korvana::overlay {

class FormDialog {
 public:
  using Field = platform::Dialogs::FormField;

  FormDialog(std::string title, std::string note, std::vector<Field> fields, std::string cancel,
             std::string confirm, const TextMeasure& measure);

  void tap(double x, double y);
  void key(const KeyPress& k);

  bool finished() const { return finished_; }
  bool confirmed() const { return confirmed_; }
  // What each field holds, in order.
  std::vector<std::string> values() const;
  std::size_t focused() const { return focus_; }

  Scene scene() const;

 private:
  struct Entry {
    Field field;
    std::size_t caret = 0;  // a byte offset at a character's start
    Box box;
  };
  void finish(bool confirmed);
  void insert(const std::string& text);
  // The field's text as drawn: dots for a secret.
  std::string shown(const Entry& e, std::size_t end) const;

  const TextMeasure& measure_;
  std::vector<std::string> title_lines_;
  std::vector<std::string> note_lines_;
  std::vector<Entry> entries_;
  std::size_t focus_ = 0;
  std::vector<Button> buttons_;
  Box panel_;
  bool finished_ = false;
  bool confirmed_ = false;
};

}  // namespace korvana::overlay
