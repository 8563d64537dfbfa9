/*
 * Checks two synthesised sounds by their samples: the length for a given rate, a loud start and a
 * quiet end. In both tests peak() gives the largest absolute sample from one index up to, but not
 * including, another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "desktop/sdl_sound.h"

namespace korvana::desktop {
namespace {

TEST(Click, IsAShortDecayingSoundWithinRange) {
  for (int rate : {44100, 48000}) {
    const auto click = synthesise_click(rate);
    // 882 samples at 44100 and 960 at 48000.
    ASSERT_EQ(static_cast<int>(click.size()), rate / 50) << rate;  // 20 ms
    auto peak = [&](std::size_t from, std::size_t to) {
      int p = 0;
      for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(click[i])));
      return p;
    };
    const std::size_t quarter = click.size() / 4;
    EXPECT_GT(peak(0, quarter), 4000);
    // If the first quarter peaks at 8000, the last must stay below 800.
    EXPECT_LT(peak(3 * quarter, click.size()), peak(0, quarter) / 10);
  }
}

TEST(RestOver, IsTwoStruckNotesThatFadeAndStayInRange) {
  const int rate = 48000;
  const auto chime = synthesise_rest_over(rate);
  ASSERT_EQ(static_cast<int>(chime.size()), rate * 32 / 100);  // 320 ms
  // 15360 samples make two notes of 7680, so the eighths compared below are 960 samples long.
  const std::size_t note = chime.size() / 2;
  auto peak = [&](std::size_t from, std::size_t to) {
    int p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(chime[i])));
    return p;
  };
  for (std::size_t start : {std::size_t{0}, note}) {
    EXPECT_EQ(chime[start], 0) << start;  // each note starts from silence: no click
    EXPECT_GT(peak(start, start + note / 8), 6000) << start;
    EXPECT_LT(peak(start + 7 * note / 8, start + note), peak(start, start + note / 8) / 4) << start;
  }
}

}  // namespace
}  // namespace korvana::desktop
