#pragma once
// How texts and numbers are printed where people and tests read them back: the headless
// transcript, the desktop's outbox and the script runner's shot lines.

#include <string>
#include <string_view>

namespace korvana::common {

// A text in double quotes with JSON escapes (\" \\ \r \n \t \u00XX); other UTF-8 passes through.
std::string quoted(std::string_view text);
// A number in its shortest exact form, whole numbers without a fraction: 320, 0.5, 1e+300, nan.
std::string number(double value);

}  // namespace korvana::common
