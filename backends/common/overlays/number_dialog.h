#pragma once
// The number dialog: a prompt, a field holding the default, an on-screen keypad, Cancel and OK.
// Digits come from the keypad or the keyboard; Enter confirms and Escape cancels. The first
// digit typed replaces the default; OK does nothing while the field is empty.

#include <optional>
#include <string>
#include <vector>

#include "common/overlays/overlay_input.h"
#include "common/overlays/overlay_scene.h"

namespace korvana::overlay {

class NumberDialog {
 public:
  static constexpr std::size_t kMaxDigits = 4;

  NumberDialog(std::string prompt, double default_value, const TextMeasure& measure);

  void tap(double x, double y);
  void key(const KeyPress& k);

  bool finished() const { return outcome_.has_value(); }
  // Once finished: whether the user confirmed, and the number confirmed.
  bool confirmed() const { return outcome_.value_or(false); }
  double value() const;
  const std::string& field() const { return field_; }

  Scene scene() const;

 private:
  enum class Action { Digit, Backspace, Ok, Cancel };
  struct Control {
    Button button;
    Action action;
    int digit;
  };

  void act(Action action, int digit);

  std::vector<std::string> prompt_lines_;
  std::string field_;
  bool replace_on_type_ = true;  // the field still shows the default
  std::optional<bool> outcome_;
  Box panel_;
  Box field_box_;
  double prompt_top_ = 0;
  std::vector<Control> controls_;
  const TextMeasure* measure_;  // the keys' labels are fitted by it
};

}  // namespace korvana::overlay
