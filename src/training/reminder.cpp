#include "training/reminder.h"

namespace korvana::training {

platform::DateTime reminder_time(platform::DateTime done) { return platform::add_days(done, 2); }

std::optional<std::size_t> reminder_to_show(std::span<const platform::DateTime> at,
                                            platform::DateTime now) {
  std::optional<std::size_t> shown;
  for (std::size_t i = 0; i < at.size(); ++i) {
    if (!(at[i] <= now)) continue;  // not due yet, or no time at all (NaN)
    if (!shown || !(at[i] < at[*shown])) shown = i;
  }
  return shown;
}

}  // namespace korvana::training
