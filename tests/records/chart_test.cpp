#include "records/chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace korvana::records::chart {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kFull = kBottom - kTop;

// The x of the bar in slot `slot` (0 at the left, kDays - 1 the newest day's).
double x_of(int slot) { return kX0 + kSlot * slot + (kSlot - kBarWidth) / 2; }

TEST(Chart, TheScaleIsTheMostRepetitionsOfTheDaysShown) {
  struct Case {
    std::string what;
    std::vector<double> reps;
    double scale;
  };
  std::vector<double> beyond(kDays, 10);
  beyond.push_back(500);  // the 31st day back is not shown, so it sets no scale
  const std::vector<Case> cases{
      {"no days", {}, 0},
      {"days without repetitions", {0, 0}, 0},
      {"damaged counts only", {-5, kNaN, kInf, -kInf}, 0},
      {"one day", {40}, 40},
      {"the most of several", {12, 80, 35}, 80},
      {"damaged counts beside real ones", {kInf, 20, -100, kNaN}, 20},
      {"only the days shown", beyond, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(scale_of(c.reps), c.scale) << c.what;
}

TEST(Chart, EachDaysBarStandsInItsSlotAtItsShareOfTheScale) {
  const Bars b = bars_of(std::vector<double>{40, 0, 10, kNaN, 20});
  ASSERT_EQ(b.count, 3);
  EXPECT_EQ(b.bars[0], (Bar{x_of(kDays - 1), kTop, kBarWidth, kFull}));  // the newest, the most
  EXPECT_EQ(b.bars[1], (Bar{x_of(kDays - 3), kBottom - kFull / 4, kBarWidth, kFull / 4}));
  EXPECT_EQ(b.bars[2], (Bar{x_of(kDays - 5), kBottom - kFull / 2, kBarWidth, kFull / 2}));
}

TEST(Chart, NoBarsWithoutRepetitionsAndNoneBeyondTheDaysShown) {
  EXPECT_EQ(bars_of(std::vector<double>{}).count, 0);
  EXPECT_EQ(bars_of(std::vector<double>{0, -3, kNaN}).count, 0);
  const Bars full = bars_of(std::vector<double>(kDays + 5, 7));
  ASSERT_EQ(full.count, kDays);
  EXPECT_EQ(full.bars[kDays - 1].x, x_of(0));  // the oldest shown stands at the left
  EXPECT_GE(full.bars[kDays - 1].x, kX0);
  EXPECT_LE(full.bars[0].x + kBarWidth, kX1);
}

}  // namespace
}  // namespace korvana::records::chart
