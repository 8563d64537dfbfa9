#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "desktop/sdl_sound.h"

namespace korvana::desktop {
namespace {

TEST(Click, IsAShortDecayingSoundWithinRange) {
  for (int rate : {44100, 48000}) {
    const auto click = synthesise_click(rate);
    ASSERT_EQ(static_cast<int>(click.size()), rate / 50) << rate;  // 20 ms
    auto peak = [&](std::size_t from, std::size_t to) {
      int p = 0;
      for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(static_cast<int>(click[i])));
      return p;
    };
    const std::size_t quarter = click.size() / 4;
    EXPECT_GT(peak(0, quarter), 4000);
    EXPECT_LT(peak(3 * quarter, click.size()), peak(0, quarter) / 10);
  }
}

}  // namespace
}  // namespace korvana::desktop
