#pragma once

#include <string_view>

#include "platform/date_time.h"

namespace korvana::platform {

class Notifier {
 public:
  virtual ~Notifier() = default;
  // Schedules a local notification. Failure (notifications not allowed) is not reported.
  virtual void schedule(DateTime at, std::string_view title, std::string_view message,
                        std::string_view data) = 0;
};

}  // namespace korvana::platform
