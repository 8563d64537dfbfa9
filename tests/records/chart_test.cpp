/*
 * Checks the arithmetic behind the history chart: the round top of the scale, the bars, the spread
 * of the counts, the places of the two dates and the weekly sums. Values come newest first while
 * slots are numbered from the left, so value i stands in slot count - 1 - i. The same functions
 * serve the 30-day and the 53-week view, which differ in the Slots passed in. Counts that are
 * zero, negative, infinite or NaN are treated as no repetitions throughout.
 */
#include "records/chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace korvana::records::chart {
namespace {

using platform::CivilDate;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The height of a bar that reaches the top of the scale.
constexpr double kFull = kBottom - kTop;

// The x of the bar in slot `slot` (0 at the left) of `slots`.
double x_of(int slot, const Slots& slots = kDaySlots) {
  // The bar is centred in its slot: with slots 16 wide and bars 12 wide, 2 units stay free on each
  // side.
  return kX0 + slots.width * slot + (slots.width - slots.bar) / 2;
}

TEST(Chart, TheTopIsRoundAndItsHalfWhole) {
  struct Case {
    double most, top;
  };
  // From 10 up the tops are 1, 2 or 5 times a power of ten: 21 gives 50, 51 gives 100. Below that,
  // 5 would have the half 2.5, so 3 goes to 4 and 7 to 8. The smallest top for a positive count is
  // 2, whose half is 1.
  for (const Case& c : std::vector<Case>{{0, 0}, {-3, 0}, {kNaN, 0}, {0.4, 2}, {1, 2}, {2, 2}, {3, 4},
                                         {7, 8}, {8.5, 10}, {10, 10}, {11, 20}, {20, 20}, {21, 50},
                                         {42, 50}, {50, 50}, {51, 100}, {140, 200}, {201, 500}, {999, 1000},
                                         {4321, 5000}, {123456, 200000}, {1e300, 1e300}}) {
    EXPECT_EQ(round_top(c.most), c.top) << c.most;
    EXPECT_EQ(std::fmod(c.top / 2, 1), 0) << c.most;
  }
  // The next step, 2e308, is beyond the largest double.
  EXPECT_EQ(round_top(1.5e308), 1.5e308);  // no round top is finite: the most is its own
}

TEST(Chart, TheScaleIsTheRoundTopOfTheMostShown) {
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
      {"one day", {40}, 50},
      {"the most of several", {12, 80, 35}, 100},
      {"damaged counts beside real ones", {kInf, 20, -100, kNaN}, 20},
      {"only the days shown", beyond, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(scale_of(c.reps), c.scale) << c.what;
  EXPECT_EQ(scale_of(beyond, kWeekSlots), 500) << "53 weeks show a 31st value";
}

TEST(Chart, EachBarStandsInItsSlotAtItsShareOfTheScale) {
  // The 0 and the NaN draw no bar but keep their slots, so the three bars stand in slots 29, 27
  // and 25. Their heights are 40/50, 10/50 and 20/50 of the full height.
  const Bars b = bars_of(std::vector<double>{40, 0, 10, kNaN, 20});  // a scale of 50
  ASSERT_EQ(b.count, 3);
  EXPECT_EQ(b.bars[0], (Bar{x_of(kDays - 1), kBottom - kFull * 0.8, 12, kFull * 0.8}));  // the newest
  EXPECT_EQ(b.bars[1], (Bar{x_of(kDays - 3), kBottom - kFull * 0.2, 12, kFull * 0.2}));
  EXPECT_EQ(b.bars[2], (Bar{x_of(kDays - 5), kBottom - kFull * 0.4, 12, kFull * 0.4}));

  // 53 weeks fill the same span, each bar in its slot and 2 units narrower.
  const Bars weeks = bars_of(std::vector<double>(kWeeks + 3, 3), kWeekSlots);
  ASSERT_EQ(weeks.count, kWeeks);
  EXPECT_EQ(weeks.bars[0].h, kFull * 0.75);  // 3 of a top of 4
  // Half of the 2-unit gap lies on each side of a bar, so the outer bars end 1 unit inside the
  // chart. The slot width, a 53rd of the span, is not exact in binary, hence the comparison with a
  // tolerance.
  EXPECT_DOUBLE_EQ(weeks.bars[0].x + weeks.bars[0].w + 1, kX1);
  EXPECT_DOUBLE_EQ(weeks.bars[kWeeks - 1].x, x_of(0, kWeekSlots));
  EXPECT_DOUBLE_EQ(weeks.bars[kWeeks - 1].x - 1, kX0);
  EXPECT_GE(kWeekSlots.bar, 7);
}

TEST(Chart, NoBarsWithoutRepetitionsAndNoneBeyondTheSlots) {
  EXPECT_EQ(bars_of(std::vector<double>{}).count, 0);
  EXPECT_EQ(bars_of(std::vector<double>{0, -3, kNaN}).count, 0);
  // Of these 35 values the last five, the oldest, find no slot.
  const Bars full = bars_of(std::vector<double>(kDays + 5, 7));
  ASSERT_EQ(full.count, kDays);
  EXPECT_EQ(full.bars[kDays - 1].x, x_of(0));  // the oldest shown stands at the left
  EXPECT_GE(full.bars[kDays - 1].x, kX0);
  EXPECT_LE(full.bars[0].x + full.bars[0].w, kX1);
}

TEST(Chart, TheSpreadCountsTheSlotsWithRepetitions) {
  EXPECT_EQ(spread_of(std::vector<double>{}), (Spread{}));
  EXPECT_EQ(spread_of(std::vector<double>{0, kNaN, -4}), (Spread{}));
  // The fields are the number of counted slots, the least and the most. The infinite value is left
  // out, or it would be the most.
  EXPECT_EQ(spread_of(std::vector<double>{12, 0, 42, kInf, 9}), (Spread{3, 9, 42}));
  std::vector<double> beyond(kDays, 10);
  // A 31st value, which would make the least 1 if it were counted.
  beyond.push_back(1);
  EXPECT_EQ(spread_of(beyond), (Spread{kDays, 10, 10}));
}

TEST(Chart, DatesStandUnderTheirSlotsApartAndClearOfTheSides) {
  const double least = 124, most = 516;  // the rooms from 52 to 588: 28 beyond the chart's ends
  struct Case {
    std::string what;
    int first, last;
    Slots slots;
    DatePlaces places;
  };
  // A date stands under the centre of its slot unless that is too near a side. For 20 days the
  // first centre is 80 + 16 * 10.5 = 248 and stays; for 29 days it is 104 and moves to 124. For 3
  // days it would be 520, right of the last date, so it keeps kDateRoom to the left of it instead.
  const std::vector<Case> cases{
      {"30 days: the ends", 0, kDays - 1, kDaySlots, {least, most, true}},
      {"20 days: the first under the oldest", 10, kDays - 1, kDaySlots, {kX0 + 16 * 10.5, most, true}},
      {"29 days: the oldest's centre too near the end", 1, kDays - 1, kDaySlots, {least, most, true}},
      {"3 days: the first moved left of the last", kDays - 3, kDays - 1, kDaySlots, {most - kDateRoom, most, true}},
      {"one day: only the last", kDays - 1, kDays - 1, kDaySlots, {0, most, false}},
      {"53 weeks", 0, kWeeks - 1, kWeekSlots, {least, most, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(date_places(c.first, c.last, c.slots), c.places) << c.what;
}

TEST(Chart, WeeklySumsFromTheLanguagesFirstWeekday) {
  // Wednesday 5 February 2025; weeks from Monday, then from Sunday.
  const CivilDate today{5, 2, 2025};
  struct Case {
    std::string what;
    int first_weekday;
    std::vector<CivilDate> dates;  // newest first, 10 reps each
    std::vector<double> sums;      // the newest weeks' sums, newest first
    CivilDate first_day;
    int days;
  };
  // The week of 5 February 2025 begins on Monday the 3rd or Sunday the 2nd, and the oldest of the
  // 53 weeks begins 52 * 7 = 364 days earlier, on 5 or 4 February 2024. Sunday the 2nd therefore
  // belongs to last week in the first count and to this week in the second, which turns 20 and 20
  // into 30 and 10.
  const std::vector<Case> cases{
      {"nothing trained", 0, {}, {0, 0}, {5, 2, 2024}, 0},
      {"this week and last, from Monday", 0, {{5, 2, 2025}, {3, 2, 2025}, {2, 2, 2025}, {27, 1, 2025}},
       {20, 20, 0}, {5, 2, 2024}, 4},
      {"the same days from Sunday", 6, {{5, 2, 2025}, {3, 2, 2025}, {2, 2, 2025}, {27, 1, 2025}},
       {30, 10, 0}, {4, 2, 2024}, 4},
      {"a day after today counts in none", 0, {{6, 2, 2025}, {4, 2, 2025}}, {10}, {5, 2, 2024}, 1},
      {"the oldest week's first day counts", 0, {{5, 2, 2024}}, {0}, {5, 2, 2024}, 1},
  };
  for (const Case& c : cases) {
    WeeklySums weeks(today, c.first_weekday);
    // A day after today also returns true: it adds nothing, but older days may still follow.
    for (const CivilDate& d : c.dates) EXPECT_TRUE(weeks.add(d, 10)) << c.what;
    for (std::size_t i = 0; i < c.sums.size(); ++i) EXPECT_EQ(weeks.sums()[i], c.sums[i]) << c.what << " week " << i;
    EXPECT_EQ(platform::date_text(weeks.first_day()), platform::date_text(c.first_day)) << c.what;
    EXPECT_EQ(platform::date_text(weeks.today()), "5/2/2025") << c.what;
    EXPECT_EQ(weeks.days(), c.days) << c.what;
    EXPECT_EQ(weeks.sums().size(), static_cast<std::size_t>(kWeeks));
  }
  WeeklySums weeks(today, 0);
  EXPECT_TRUE(weeks.add({5, 2, 2024}, 7));
  EXPECT_EQ(weeks.sums()[kWeeks - 1], 7) << "the oldest week is the leftmost slot";
  // False tells a caller going from the newest day to the oldest that it can stop.
  EXPECT_FALSE(weeks.add({4, 2, 2024}, 7)) << "a day before the oldest week ends the reading";
  // Unusable counts return true as well, so one damaged day does not end the reading.
  EXPECT_TRUE(weeks.add({1, 2, 2025}, kNaN));
  EXPECT_TRUE(weeks.add({1, 2, 2025}, -5));
  EXPECT_EQ(weeks.days(), 1) << "days without repetitions count in no week";
}

}  // namespace
}  // namespace korvana::records::chart
