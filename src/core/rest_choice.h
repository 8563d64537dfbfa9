#pragma once
// A rest of one's choosing: the Coach screen's "Rest: Plan" keeps the plan's rest lengths, or
// steps through fixed lengths that every rest between sets then takes.

#include <array>
#include <optional>

namespace korvana::core {

// The choices in the order the Coach screen steps through them, then round to the first; 0 is
// the plan's lengths.
inline constexpr std::array<int, 7> kRestChoices{0, 30, 45, 60, 90, 120, 180};

// Whether `stored` is one of the choices (false for NaN and any other number).
constexpr bool valid_rest_choice(double stored) {
  for (const int choice : kRestChoices) {
    if (stored == choice) return true;
  }
  return false;
}

// The chosen length in seconds; nothing for the plan's lengths, or for a stored number that is
// no choice.
constexpr std::optional<int> chosen_rest(double stored) {
  if (!valid_rest_choice(stored) || stored == 0) return std::nullopt;
  return static_cast<int>(stored);
}

// The choice after `stored`; after a number that is no choice, the first after the plan's.
constexpr int next_rest_choice(double stored) {
  for (std::size_t i = 0; i < kRestChoices.size(); ++i) {
    if (stored == kRestChoices[i]) return kRestChoices[(i + 1) % kRestChoices.size()];
  }
  return kRestChoices[1];
}

}  // namespace korvana::core
