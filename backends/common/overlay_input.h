#pragma once
// Keyboard input an overlay understands.

namespace korvana::overlay {

struct KeyPress {
  enum class Kind { Digit, Backspace, Enter, Escape } kind;
  int digit = 0;  // 0 to 9, for Kind::Digit
};

}  // namespace korvana::overlay
