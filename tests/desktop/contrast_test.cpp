// Every text reaches its contrast against what is behind it, in both themes: 4.5:1, and 3:1
// for bold text of 24 canvas units or more. The button words are measured against the pixels of
// their art, rasterised as the painter draws it; the screens' texts and the overlays' against
// the palette.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/sprites.h"
#include "desktop/painter.h"
#include "desktop/resources.h"
#include "desktop/sdl_session.h"
#include "platform/file_system.h"
#include "storage/posix_file_system.h"

namespace korvana::desktop {
namespace {

using overlay::Shade;

double luminance(Rgb c) {
  auto channel = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double needed(double size, bool bold) { return bold && size >= 24 ? 3.0 : 4.5; }

Rgb rgb(SDL_Color c) { return {c.r, c.g, c.b}; }

class Contrast : public ::testing::TestWithParam<Tone> {
 protected:
  SdlSession sdl_{0};
  std::ostringstream err_;
  std::optional<Resources> resources_ = load_resources(std::nullopt, err_);

  const Theme& theme() const { return resources_->art.theme(GetParam()); }

  // The lowest contrast of `ink` against the art's pixels (over the background) in the box of
  // `width` x `height` centred on the sprite's centre.
  double lowest_in_art(const SpriteArt& art, int frame, double width, double height, Rgb ink) {
    std::string svg;
    EXPECT_TRUE(storage::posix_file_system().read_file(art.frame_files[frame], svg).is_ok());
    svg = themed_svg(svg, theme().art);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* loaded =
        IMG_LoadSizedSVG_RW(rw, static_cast<int>(art.width), static_cast<int>(art.height));
    SDL_RWclose(rw);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    double lowest = 99;
    const Rgb bg = theme().background;
    for (int y = static_cast<int>((art.height - height) / 2); y < (art.height + height) / 2; ++y) {
      for (int x = static_cast<int>((art.width - width) / 2); x < (art.width + width) / 2; ++x) {
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        auto over = [&](std::uint8_t c, std::uint8_t b) {
          return static_cast<std::uint8_t>((c * p[3] + b * (255 - p[3])) / 255);
        };
        lowest = std::min(lowest, contrast(ink, {over(p[0], bg.r), over(p[1], bg.g), over(p[2], bg.b)}));
      }
    }
    SDL_FreeSurface(s);
    return lowest;
  }
};

TEST_P(Contrast, ButtonWordsOnTheirArt) {
  ASSERT_TRUE(resources_) << err_.str();
  SdlFonts fonts(resources_->fonts);
  for (std::string_view name : core::kSpriteNames) {
    const SpriteArt* art = resources_->art.find(name);
    if (!art || art->label.empty()) continue;
    const double width = fonts.width(art->label, art->label_size, core::Weight::Bold);
    for (int frame = 0; frame < static_cast<int>(art->frame_files.size()); ++frame) {
      // The cap height of the label, around the sprite's centre.
      const double lowest = lowest_in_art(*art, frame, width, art->label_size * 0.72,
                                          art->label_in(GetParam()));
      EXPECT_GE(lowest, needed(art->label_size, true)) << name << " frame " << frame;
    }
  }
}

TEST_P(Contrast, ScreenTextsOnTheBackgroundAndTheStageBars) {
  ASSERT_TRUE(resources_) << err_.str();
  SdlFonts fonts(resources_->fonts);
  EXPECT_GE(contrast(theme().text, theme().background), 4.5);  // body text is 22 units, regular
  // The white percentage (34 units, bold) on the bar, as wide as "100 %".
  for (const char* bar : {"spr_progress_bar_1", "spr_progress_bar_2", "spr_progress_bar_3"}) {
    const SpriteArt* art = resources_->art.find(bar);
    ASSERT_TRUE(art);
    EXPECT_GE(lowest_in_art(*art, 0, fonts.width("100 %", 34, core::Weight::Bold), 34 * 0.72, theme().white), 3.0)
        << bar;
  }
}

// The storage strip's white heading and body lines, across the strip's text area.
TEST_P(Contrast, StorageStripTexts) {
  ASSERT_TRUE(resources_) << err_.str();
  const SpriteArt* art = resources_->art.find("spr_storage_strip");
  ASSERT_TRUE(art);
  EXPECT_GE(lowest_in_art(*art, 0, 520, 80, theme().white), 4.5);
}

// The figures' hair and trousers stand out from the tile behind them (3:1, as for any
// non-text element that carries meaning).
TEST_P(Contrast, FiguresOnTheirTiles) {
  auto in_theme = [&](const char* colour) { return *parse_colour(themed_svg(colour, theme().art)); };
  const Rgb slate = in_theme("#2E3D45");
  for (const char* tile : {"#E0F4F0", "#C7EAE3", "#F3F6F5"}) {
    EXPECT_GE(contrast(slate, in_theme(tile)), 3.0) << tile;
  }
}

// The keyboard's focus ring, drawn on the screen around the focused action (3:1, non-text).
TEST_P(Contrast, FocusRingOnTheBackground) {
  ASSERT_TRUE(resources_) << err_.str();
  EXPECT_GE(contrast(rgb(overlay_colour(Shade::Focus, GetParam(), theme())), theme().background), 3.0);
}

TEST_P(Contrast, OverlayTexts) {
  struct Pair {
    Shade ink, behind;
    double size;
    bool bold;
  } pairs[] = {
      {Shade::Ink, Shade::Panel, 22, false},    {Shade::Ink, Shade::Field, 22, false},
      {Shade::Ink, Shade::Key, 22, false},      {Shade::Ink, Shade::Quiet, 22, false},
      {Shade::OnPrimary, Shade::Primary, 30, true}, {Shade::OnPrimary, Shade::Ad, 22, true},
      {Shade::Muted, Shade::Quiet, 22, false},  {Shade::Muted, Shade::Field, 22, false},
      {Shade::Muted, Shade::Panel, 22, false},
  };
  for (const Pair& p : pairs) {
    const Rgb ink = rgb(overlay_colour(p.ink, GetParam(), theme()));
    const Rgb behind = rgb(overlay_colour(p.behind, GetParam(), theme()));
    EXPECT_GE(contrast(ink, behind), needed(p.size, p.bold))
        << static_cast<int>(p.ink) << " on " << static_cast<int>(p.behind);
  }
}

INSTANTIATE_TEST_SUITE_P(BothThemes, Contrast, ::testing::Values(Tone::Light, Tone::Dark),
                         [](const ::testing::TestParamInfo<Tone>& tone) { return tone.param == Tone::Light ? "Light" : "Dark"; });

}  // namespace
}  // namespace korvana::desktop
