/*
 * Turns a progress code into what a training day needs: repetitions, rest length and progress bar.
 * The three lookups share one scheme: they take the code's digits, give nothing when it has none,
 * and use the digits, less one, as a table index. The tables therefore have to keep their order.
 * initial_code works the other way, choosing a first code from the fitness answer.
 */
#include "training/plan.h"

#include <array>

namespace korvana::training {
namespace {

// Rows in code order: level by level, stage by stage, difficulty 1 to 3.
constexpr std::array<std::array<int, 3>, 72> kSets{{
    {4, 3, 3},    {7, 7, 7},    {14, 17, 17}, {6, 5, 5},    {8, 11, 11},  {14, 16, 16},
    {5, 7, 7},    {13, 14, 14}, {18, 20, 20},  // level 1
    {5, 8, 8},    {13, 17, 17}, {20, 22, 22}, {8, 9, 9},    {15, 17, 17}, {23, 25, 25},
    {9, 11, 11},  {17, 21, 21}, {25, 24, 24},  // level 2
    {14, 17, 17}, {19, 24, 24}, {23, 26, 22}, {16, 17, 17}, {22, 26, 26}, {30, 35, 35},
    {17, 19, 19}, {25, 32, 32}, {35, 40, 40},  // level 3
    {17, 21, 21}, {28, 32, 32}, {33, 37, 37}, {20, 25, 25}, {31, 37, 37}, {37, 45, 45},
    {23, 26, 26}, {36, 43, 43}, {46, 49, 49},  // level 4
    {27, 30, 30}, {41, 51, 51}, {53, 69, 69}, {33, 33, 33}, {45, 45, 45}, {60, 60, 60},
    {37, 37, 37}, {52, 52, 52}, {65, 65, 65},  // level 5
    {37, 44, 45}, {61, 72, 72}, {72, 80, 80}, {40, 47, 48}, {64, 75, 75}, {75, 83, 83},
    {43, 50, 50}, {67, 78, 78}, {78, 86, 86},  // level 6
    {46, 53, 53}, {70, 81, 81}, {81, 89, 89}, {50, 55, 55}, {73, 84, 84}, {84, 92, 92},
    {53, 58, 58}, {76, 87, 87}, {90, 92, 92},  // level 7
    {55, 59, 59}, {82, 88, 88}, {92, 93, 93}, {59, 62, 62}, {85, 89, 89}, {95, 95, 95},
    {63, 65, 65}, {92, 93, 93}, {100, 100, 100},  // level 8
}};

constexpr std::array<int, 3> kRestTicks{60, 90, 120};
// The percentages are the stages before the current one, in thirds rounded down.
constexpr std::array<StageBar, 3> kStageBars{{{"spr_progress_bar_1", 0},
                                              {"spr_progress_bar_2", 33},
                                              {"spr_progress_bar_3", 66}}};

}  // namespace

std::optional<PlanRow> plan_row(const core::ProgressCode& code) {
  const auto& d = code.digits();
  if (!d) return std::nullopt;
  // Each level takes 9 rows and each stage 3. Level 2, stage 1, difficulty 3 gives 9 + 0 + 2 = 11,
  // the row {20, 22, 22}; level 8, stage 3, difficulty 3 gives 71, the last row.
  const auto& sets = kSets[static_cast<std::size_t>((d->level - 1) * 9 + (d->stage - 1) * 3 +
                                                    (d->difficulty - 1))];
  return PlanRow{sets, d->level};
}

std::optional<int> rest_ticks(const core::ProgressCode& code) {
  const auto& d = code.digits();
  if (!d) return std::nullopt;
  // Only the stage counts: stage 2 rests 90 ticks at every level and difficulty.
  return kRestTicks[static_cast<std::size_t>(d->stage - 1)];
}

std::optional<StageBar> stage_bar(const core::ProgressCode& code) {
  const auto& d = code.digits();
  if (!d) return std::nullopt;
  return kStageBars[static_cast<std::size_t>(d->stage - 1)];
}

int initial_code(double answer) {
  // The higher limit is tested first, since an answer above 20 is above 10 too. Both limits are
  // exclusive: 20 gives 112 and 10 gives 111.
  if (answer > 20) return 113;
  if (answer > 10) return 112;
  return 111;
}

}  // namespace korvana::training
