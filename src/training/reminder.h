#pragma once
// The workout reminder, as rules of their own: when the reminder of a finished training day
// falls due, and which of the reminders due at once is shown.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "platform/date_time.h"
#include "text/translate.h"

namespace korvana::training {

inline constexpr std::string_view kReminderTitle = text::N_("Time to Workout!");
inline constexpr std::string_view kReminderData = "daily_reward";

// The reminder of a training day finished at `done`: two days later, at the same time of day
// (the day after the next training day).
platform::DateTime reminder_time(platform::DateTime done);

// Of reminders due at the times `at`, the one shown at `now`: the latest of those due by then
// (the last of them in `at` when several share its time). The older ones due by then are past
// their point and are dropped unseen; nothing when none is due.
std::optional<std::size_t> reminder_to_show(std::span<const platform::DateTime> at,
                                            platform::DateTime now);

}  // namespace korvana::training
