/*
 * Checks Band::hit and whole_number_text() against tables of edge values, each row giving an input
 * and its expected result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/band.h"
#include "core/number_text.h"

namespace korvana::core {
namespace {

TEST(Band, StrictAndInclusiveBoundsAndXRanges) {
  // Without the flag both edges miss: 500 and 600 fail, 500.01 hits. With it only the lower edge
  // joins in: 700 hits, 800 still misses.
  constexpr Band strict{{500, 600}};
  constexpr Band inclusive{{700, 800, true}};
  constexpr Band boxed{{400, 460}, Range{60, 220}};
  // Ordered comparisons with NaN are false, so a NaN coordinate has to miss on either axis.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const Band& band;
    rt::Point tap;
    bool hit;
  } cases[] = {
      {strict, {0, 500}, false},    {strict, {0, 500.01}, true}, {strict, {999, 599.9}, true},
      {strict, {0, 600}, false},    {inclusive, {0, 700}, true}, {inclusive, {0, 699.99}, false},
      {inclusive, {0, 800}, false}, {boxed, {60, 430}, false},   {boxed, {61, 430}, true},
      {boxed, {220, 430}, false},   {boxed, {100, 460}, false},  {strict, {0, nan}, false},
      {boxed, {nan, 430}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.band.hit(c.tap), c.hit) << "tap at (" << c.tap.x << ", " << c.tap.y << ")";
  }
}

TEST(WholeNumberText, IsDefinedForEveryDouble) {
  const double inf = std::numeric_limits<double>::infinity();
  // 2.5 goes up to 3 rather than to the even 2, and a result of zero loses its sign, so -0.4 and
  // -0.0 both give "0".
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0, "0"},        {-0.0, "0"},          {136, "136"},      {-5, "-5"},
               {2.5, "3"},      {-0.4, "0"},          {123456, "123456"}, {1e300, "1e+300"},
               {inf, "Infinity"}, {-inf, "-Infinity"}, {std::nan(""), "NaN"}};
  for (const auto& c : cases) EXPECT_EQ(whole_number_text(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace korvana::core
