#pragma once
// The sayings a workout reminder carries, one picked at random for each reminder.

#include <array>
#include <string_view>

namespace korvana::training {

extern const std::array<std::string_view, 16> kReminderSayings;

}  // namespace korvana::training
