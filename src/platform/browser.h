#pragma once

#include <string_view>

namespace korvana::platform {

class Browser {
 public:
  virtual ~Browser() = default;
  // Hands an address to the system browser or store; the result is not reported.
  virtual void open_url(std::string_view url) = 0;
};

}  // namespace korvana::platform
