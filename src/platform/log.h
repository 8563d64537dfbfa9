#pragma once

#include <string_view>

namespace korvana::platform {

// The debug log: one line of text per call.
class Log {
 public:
  virtual ~Log() = default;
  virtual void line(std::string_view text) = 0;
};

}  // namespace korvana::platform
