#pragma once

#include "platform/date_time.h"

namespace korvana::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // The current date-time.
  virtual DateTime now() const = 0;
};

}  // namespace korvana::platform
