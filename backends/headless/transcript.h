#pragma once
// The headless transcript: one line per event, as it happens, each starting with the frame
// number. Its format is a stable interface (docs/headless.md).

#include <ostream>
#include <string>
#include <string_view>

namespace korvana::rt {
class Runtime;
}

namespace korvana::headless {

class Transcript {
 public:
  explicit Transcript(std::ostream& out) : out_(out) {}
  void attach(const rt::Runtime& runtime) { runtime_ = &runtime; }
  // Writes "<frame> <event>".
  void line(std::string_view event);

 private:
  std::ostream& out_;
  const rt::Runtime* runtime_ = nullptr;
};

// A text in double quotes with JSON escapes (\" \\ \r \n \t \u00XX); other UTF-8 passes through.
std::string quoted(std::string_view text);
// A number in its shortest exact form, whole numbers without a fraction: 320, 0.5, 1e+300, nan.
std::string number(double value);

}  // namespace korvana::headless
