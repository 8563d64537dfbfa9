#pragma once
// The training plan and the values that depend on the progress code (core/progress_code.h).
// Every lookup matches the whole code exactly, so 141, 911 or 111.5 find nothing, whatever
// their digits.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/progress_code.h"

namespace korvana::training {

struct PlanRow {
  // The repetitions of sets 1 to 3 (Body Row, Push Up, Plank Arm Raise), in that order.
  std::array<int, 3> sets;
  int level;
  // The repetitions of set `set` (1 to 3).
  constexpr int of_set(int set) const { return sets[static_cast<std::size_t>(set - 1)]; }
  friend constexpr bool operator==(const PlanRow&, const PlanRow&) = default;
};

struct StageBar {
  std::string_view image;
  int percent;  // drawn on it: text::tr("%d %%")
};

// Each is nothing for an invalid code.
std::optional<PlanRow> plan_row(const core::ProgressCode& code);
// Rest length between sets, in ticks of 30 frames: 60, 90 or 120 by stage.
std::optional<int> rest_ticks(const core::ProgressCode& code);
std::optional<StageBar> stage_bar(const core::ProgressCode& code);
// The starting code for the fitness answer (push-ups without stopping); 111 for NaN.
int initial_code(double answer);

}  // namespace korvana::training
