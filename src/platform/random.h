#pragma once

#include <cstddef>

namespace korvana::platform {

class Random {
 public:
  virtual ~Random() = default;
  // A whole number in [0, n), every value equally likely; n > 0.
  virtual std::size_t below(std::size_t n) = 0;
};

}  // namespace korvana::platform
