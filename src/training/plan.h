#pragma once
// The training plan and the values that depend on the progress code (core/progress_code.h).
// Every lookup matches the whole code exactly, so 141, 911 or 111.5 find nothing, whatever
// their digits.

#include <optional>
#include <string_view>

#include "core/progress_code.h"

namespace korvana::training {

struct PlanRow {
  int set1;  // Body Row
  int set2;  // Push Up
  int set3;  // Plank Arm Raise
  int level;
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
