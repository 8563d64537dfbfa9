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
  // Arms the alarm of a rest: a notification at `at`, shown only if the app is out of sight
  // then (a hidden page, a locked phone), since in sight the app sounds the end itself. Arming
  // again replaces it; it goes by itself once shown or past.
  virtual void arm_alarm(DateTime at, std::string_view title, std::string_view message) = 0;
  // Cancels the armed alarm, if any.
  virtual void cancel_alarm() = 0;
  // Cancels every reminder scheduled with schedule(), delivered or not (the reset).
  virtual void cancel_all() = 0;
};

}  // namespace korvana::platform
