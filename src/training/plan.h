#pragma once
// The training plan and the values that depend on the progress code (frame/progress_code.h).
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
};

struct StageBar {
  std::string_view image;
  std::string_view percentage;
};

std::optional<PlanRow> plan_row(double code);
// Rest length between sets, in ticks of 30 frames: 60, 90 or 120 by stage.
std::optional<int> rest_ticks(double code);
std::optional<StageBar> stage_bar(double code);
// The starting code for the fitness answer (push-ups without stopping); 111 for NaN.
int initial_code(double answer);

}  // namespace korvana::training
