/*
 * Takes a whole number from a drawn keypad or the keyboard. Taps and keys both end in act(), which
 * edits field_ and sets outcome_, so they follow the same rules. The field stays text until
 * value() turns it into a number. While replace_on_type_ holds, the first digit typed replaces the
 * default; a digit or Backspace clears that flag.
 */
#include "common/overlays/number_dialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include "text/translate.h"

namespace korvana::overlay {
namespace {

constexpr double kPromptSize = 26;
constexpr double kPromptLeading = 34;
constexpr double kFieldSize = 56;
constexpr double kKeySize = 36;
constexpr double kButtonSize = 30;
constexpr double kKeyWidth = 140, kKeyHeight = 76, kGap = 16;
constexpr double kPanelX0 = 50, kPanelX1 = 590;

// The default as the field shows it: a whole number that fits the field, else nothing.
std::string default_text(double value) {
  // These tests must come before the cast, which is undefined for NaN or values beyond int. 42
  // gives 42; 2.5, -1 and 10000 give an empty field.
  if (!std::isfinite(value) || value < 0 || value != std::floor(value) || value > 9999) return {};
  return std::to_string(static_cast<int>(value));
}

}  // namespace

NumberDialog::NumberDialog(std::string prompt, double default_value, const TextMeasure& measure)
    : prompt_lines_(wrap_words(measure, prompt, kPromptSize, Weight::Regular, kPanelX1 - kPanelX0 - 60)),
      field_(default_text(default_value)),
      measure_(&measure) {
  // The keypad is 452 wide and runs from 94 to 546, centred on 320.
  const double keypad_width = 3 * kKeyWidth + 2 * kGap;
  const double left = 320 - keypad_width / 2;
  const double height = 40 + static_cast<double>(prompt_lines_.size()) * kPromptLeading + 24 +
                        96 + 28 + 4 * kKeyHeight + 3 * kGap + 28 + 80 + 36;
  const double top = std::max(20.0, 480 - height / 2);
  panel_ = {kPanelX0, top, kPanelX1, top + height};
  prompt_top_ = top + 40;
  double y = prompt_top_ + static_cast<double>(prompt_lines_.size()) * kPromptLeading + 24;
  field_box_ = {left, y, left + keypad_width, y + 96};
  y += 96 + 28;
  const char* labels[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "\u232B", "0", ""};
  // Index 4 is the 5 in the middle of the second row, at x 250; 9 is Backspace, 10 the zero, and
  // 11 stays a gap.
  for (int i = 0; i < 12; ++i) {
    if (i == 11) continue;
    double x0 = left + (i % 3) * (kKeyWidth + kGap);
    double y0 = y + (i / 3) * (kKeyHeight + kGap);
    Box box{x0, y0, x0 + kKeyWidth, y0 + kKeyHeight};
    bool back = i == 9;
    int digit = i == 10 ? 0 : i + 1;
    controls_.push_back({{box, labels[i], Shade::Key, Shade::Ink},
                         back ? Action::Backspace : Action::Digit, digit});
  }
  y += 4 * kKeyHeight + 3 * kGap + 28;
  const double half = (keypad_width - kGap) / 2;
  controls_.push_back({{{left, y, left + half, y + 80}, std::string(text::tr("Cancel")), Shade::Quiet, Shade::Ink},
                       Action::Cancel, 0});
  controls_.push_back({{{left + half + kGap, y, left + keypad_width, y + 80}, std::string(text::tr("OK")),
                        Shade::Primary, Shade::OnPrimary},
                       Action::Ok, 0});
}

void NumberDialog::act(Action action, int digit) {
  if (finished()) return;
  switch (action) {
    case Action::Digit:
      if (replace_on_type_) field_.clear();
      replace_on_type_ = false;
      // With 0 in the field, 5 gives 5 and 0 gives 0 again. Digits beyond kMaxDigits are dropped.
      if (field_ == "0") field_.clear();  // no leading zeros
      if (field_.size() < kMaxDigits) field_ += static_cast<char>('0' + digit);
      break;
    case Action::Backspace:
      // Backspace edits the default instead of replacing it: 25 becomes 2, and a 7 then makes 27.
      replace_on_type_ = false;
      if (!field_.empty()) field_.pop_back();
      break;
    case Action::Ok:
      // An empty field cannot be confirmed; the dialog stays open.
      if (!field_.empty()) outcome_ = true;
      break;
    case Action::Cancel:
      outcome_ = false;
      break;
  }
}

void NumberDialog::tap(double x, double y) {
  for (const Control& c : controls_) {
    if (c.button.box.contains(x, y)) {
      act(c.action, c.digit);
      return;
    }
  }
}

void NumberDialog::key(const KeyPress& k) {
  switch (k.kind) {
    case KeyPress::Kind::Digit:
      // act() makes a character by adding the digit to '0', so anything outside 0 to 9 would spoil
      // the text that value() parses.
      if (k.digit >= 0 && k.digit <= 9) act(Action::Digit, k.digit);
      break;
    case KeyPress::Kind::Backspace: act(Action::Backspace, 0); break;
    case KeyPress::Kind::Enter: act(Action::Ok, 0); break;
    case KeyPress::Kind::Escape: act(Action::Cancel, 0); break;
    default: break;  // a text field's keys; digits come as Digit
  }
}

double NumberDialog::value() const {
  // A cancelled dialog and a confirmed 0 both give 0; confirmed() tells them apart.
  if (!confirmed()) return 0;
  int v = 0;
  std::from_chars(field_.data(), field_.data() + field_.size(), v);
  return v;
}

Scene NumberDialog::scene() const {
  Scene s;
  s.push_back(SceneRect{{0, 0, 640, 960}, 0, Shade::Dim});
  s.push_back(SceneRect{panel_, 28, Shade::Panel});
  add_lines(s, prompt_lines_, 320, prompt_top_, kPromptSize, kPromptLeading, Weight::Regular,
            Shade::Ink);
  s.push_back(SceneRect{field_box_, 16, Shade::Field});
  s.push_back(SceneText{field_, field_box_.centre_x(), field_box_.centre_y() - kFieldSize * 0.62,
                        kFieldSize, Weight::Bold, replace_on_type_ ? Shade::Muted : Shade::Ink});
  for (const Control& c : controls_) {
    // The fill is changed on a copy, so OK gets its own colour back once a digit is typed.
    Button b = c.button;
    if (c.action == Action::Ok && field_.empty()) b.fill = Shade::Disabled;
    add_button(s, b, c.action == Action::Digit || c.action == Action::Backspace ? kKeySize : kButtonSize,
               *measure_);
  }
  return s;
}

}  // namespace korvana::overlay
