/*
 * Checks the training plan against a second full copy of its rows, and the values derived from a
 * progress code: rest, progress bar and starting code. Most lookups return an optional, and the
 * tests insist that it is empty for a code outside the plan, so a damaged code cannot pass for a
 * row. A change to the plan must be made in the table here as well.
 */
#include "training/plan.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>

namespace korvana::training {
namespace {

// The three digits of a code are level, stage and a last digit that selects the row within the
// stage. level repeats the first digit so that a slip in the table shows up.
struct Row {
  int code, level, set1, set2, set3;
};

// The whole plan, as the programme defines it.
constexpr Row kPlan[] = {
    {111, 1, 4, 3, 3},    {112, 1, 7, 7, 7},    {113, 1, 14, 17, 17}, {121, 1, 6, 5, 5},
    {122, 1, 8, 11, 11},  {123, 1, 14, 16, 16}, {131, 1, 5, 7, 7},    {132, 1, 13, 14, 14},
    {133, 1, 18, 20, 20}, {211, 2, 5, 8, 8},    {212, 2, 13, 17, 17}, {213, 2, 20, 22, 22},
    {221, 2, 8, 9, 9},    {222, 2, 15, 17, 17}, {223, 2, 23, 25, 25}, {231, 2, 9, 11, 11},
    {232, 2, 17, 21, 21}, {233, 2, 25, 24, 24}, {311, 3, 14, 17, 17}, {312, 3, 19, 24, 24},
    {313, 3, 23, 26, 22}, {321, 3, 16, 17, 17}, {322, 3, 22, 26, 26}, {323, 3, 30, 35, 35},
    {331, 3, 17, 19, 19}, {332, 3, 25, 32, 32}, {333, 3, 35, 40, 40}, {411, 4, 17, 21, 21},
    {412, 4, 28, 32, 32}, {413, 4, 33, 37, 37}, {421, 4, 20, 25, 25}, {422, 4, 31, 37, 37},
    {423, 4, 37, 45, 45}, {431, 4, 23, 26, 26}, {432, 4, 36, 43, 43}, {433, 4, 46, 49, 49},
    {511, 5, 27, 30, 30}, {512, 5, 41, 51, 51}, {513, 5, 53, 69, 69}, {521, 5, 33, 33, 33},
    {522, 5, 45, 45, 45}, {523, 5, 60, 60, 60}, {531, 5, 37, 37, 37}, {532, 5, 52, 52, 52},
    {533, 5, 65, 65, 65}, {611, 6, 37, 44, 45}, {612, 6, 61, 72, 72}, {613, 6, 72, 80, 80},
    {621, 6, 40, 47, 48}, {622, 6, 64, 75, 75}, {623, 6, 75, 83, 83}, {631, 6, 43, 50, 50},
    {632, 6, 67, 78, 78}, {633, 6, 78, 86, 86}, {711, 7, 46, 53, 53}, {712, 7, 70, 81, 81},
    {713, 7, 81, 89, 89}, {721, 7, 50, 55, 55}, {722, 7, 73, 84, 84}, {723, 7, 84, 92, 92},
    {731, 7, 53, 58, 58}, {732, 7, 76, 87, 87}, {733, 7, 90, 92, 92}, {811, 8, 55, 59, 59},
    {812, 8, 82, 88, 88}, {813, 8, 92, 93, 93}, {821, 8, 59, 62, 62}, {822, 8, 85, 89, 89},
    {823, 8, 95, 95, 95}, {831, 8, 63, 65, 65}, {832, 8, 92, 93, 93}, {833, 8, 100, 100, 100},
};

TEST(Plan, EveryValidCodeGivesItsRowAndNothingElseHasOne) {
  std::set<int> valid;
  for (const Row& r : kPlan) {
    SCOPED_TRACE(r.code);
    valid.insert(r.code);
    auto row = plan_row(core::ProgressCode::from_number(r.code));
    // The row is dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(row);
    EXPECT_EQ(row->sets, (std::array<int, 3>{r.set1, r.set2, r.set3}));
    EXPECT_EQ(row->level, r.level);
    EXPECT_EQ(row->level, r.code / 100);
  }
  // Eight levels of three stages with three rows each make 72. As a set drops duplicates, a code
  // entered twice in the table would fail here.
  ASSERT_EQ(valid.size(), 72u);
  // The range runs through the gaps between valid codes, such as 114 to 120 and 134 to 210, and
  // past both ends of the plan.
  for (int code = -10; code <= 1000; ++code) {
    if (valid.count(code) == 0) {
      EXPECT_FALSE(plan_row(core::ProgressCode::from_number(code))) << code;
    }
  }
}

// Elsewhere the second and third sets are equal, so these rows can look like typing slips: 313 has
// 26 and 22, 611 has 44 and 45, 621 has 47 and 48.
TEST(Plan, OnlyThreeRowsHaveDifferentPushUpsAndPlanks) {
  std::set<int> differing;
  for (const Row& r : kPlan) {
    if (r.set2 != r.set3) differing.insert(r.code);
  }
  EXPECT_EQ(differing, (std::set<int>{313, 611, 621}));
}

// The middle digit alone decides: 121, 123, 221 and 821 all give 90, the second bar and 33
// percent, although level or last digit differ.
TEST(Plan, StageGivesRestBarAndPercentage) {
  struct Case {
    int code;
    int ticks;
    std::string_view image;
    int percent;
  };
  const Case cases[] = {
      {111, 60, "spr_progress_bar_1", 0},   {813, 60, "spr_progress_bar_1", 0},
      {121, 90, "spr_progress_bar_2", 33},  {221, 90, "spr_progress_bar_2", 33},
      {821, 90, "spr_progress_bar_2", 33},  {123, 90, "spr_progress_bar_2", 33},
      {133, 120, "spr_progress_bar_3", 66}, {233, 120, "spr_progress_bar_3", 66},
      {833, 120, "spr_progress_bar_3", 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(rest_ticks(core::ProgressCode::from_number(c.code)), c.ticks);
    auto bar = stage_bar(core::ProgressCode::from_number(c.code));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->image, c.image);
    EXPECT_EQ(bar->percent, c.percent);
  }
}

TEST(Plan, CodesOutsideTheSeventyTwoFindNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  // These fail for different reasons: 110 and 840 have a zero digit, 141 has a stage above 3, 834
  // a last digit above 3, 911 a level above 8, and 111.5 is not whole.
  for (double code : {0.0, 100.0, 834.0, 141.0, 911.0, 111.5, 110.0, 840.0, -111.0, 1e300,
                      std::nan(""), inf, -inf}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(core::code_digits(code));
    EXPECT_FALSE(plan_row(core::ProgressCode::from_number(code)));
    EXPECT_FALSE(rest_ticks(core::ProgressCode::from_number(code)));
    EXPECT_FALSE(stage_bar(core::ProgressCode::from_number(code)));
  }
}

// Up to 10 gives 111, above 10 up to 20 gives 112, and more gives 113. The answer is not rounded
// down first: 10.5 already gives 112. NaN gets the easiest code.
TEST(Plan, InitialCodeForAnyAnswer) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double answer;
    int code;
  };
  const Case cases[] = {{10, 111},    {11, 112},  {20, 112},   {21, 113},
                        {0, 111},     {-5, 111},  {10.5, 112}, {20.5, 113},
                        {1e300, 113}, {inf, 113}, {-inf, 111}, {std::nan(""), 111}};
  for (const Case& c : cases) EXPECT_EQ(initial_code(c.answer), c.code) << c.answer;
}

}  // namespace
}  // namespace korvana::training
