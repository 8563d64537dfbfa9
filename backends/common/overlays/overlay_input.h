#pragma once
// Keyboard input an overlay understands.

#include <string>

namespace korvana::overlay {

struct KeyPress {
  enum class Kind {
    Digit, Backspace, Enter, Escape,
    Text,             // typed or pasted text, in `text`
    Tab, BackTab,     // the next field, the one before
    Left, Right,      // the caret one character along
  } kind;
  int digit = 0;     // 0 to 9, for Kind::Digit
  std::string text = {};  // UTF-8, for Kind::Text
};

}  // namespace korvana::overlay
