#pragma once
// The progress code and the training plan.
//
// A progress code is three decimal digits: level (1-8), stage (1-3), difficulty (1 Easy,
// 2 Normal, 3 Hard). The 72 combinations, 111 to 833, are the valid codes. Every lookup matches
// the whole code exactly, so 141, 911 or 111.5 find nothing, whatever their digits.

#include <optional>
#include <string_view>

namespace korvana::training {

struct PlanRow {
  int set1;  // Body Row
  int set2;  // Push Up
  int set3;  // Plank Arm Raise
  int level;
};

struct CodeDigits {
  int level;
  int stage;
  int difficulty;
};

struct StageBar {
  std::string_view image;
  std::string_view percentage;
};

// The digits of a valid code; nothing for any other number.
std::optional<CodeDigits> code_digits(double code);
constexpr int make_code(CodeDigits d) { return 100 * d.level + 10 * d.stage + d.difficulty; }

std::optional<PlanRow> plan_row(double code);
// Rest length between sets, in ticks of 30 frames: 60, 90 or 120 by stage.
std::optional<int> rest_ticks(double code);
std::optional<StageBar> stage_bar(double code);
// The starting code for the fitness answer (push-ups without stopping); 111 for NaN.
int initial_code(double answer);

}  // namespace korvana::training
