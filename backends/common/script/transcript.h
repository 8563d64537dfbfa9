#pragma once
// The headless transcript: one line per event, as it happens, each starting with the frame
// number. Its format is a stable interface (docs/headless.md).

#include <ostream>
#include <string_view>

namespace korvana::rt {
class Runtime;
}

namespace korvana::common {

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

}  // namespace korvana::common
