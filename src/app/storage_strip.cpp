#include "app/storage_strip.h"

#include <string>

#include "core/fonts.h"
#include "text/translate.h"

namespace korvana::app {

namespace {

// spr_storage_strip is 616 x 102: y 6 to 108, a heading and two body lines.
constexpr double kCentreY = 57;
constexpr double kTitleY = 14;
constexpr double kBodyY = 52;

}  // namespace

void draw_storage_strip(platform::Canvas& canvas, const save::StorageHealth& health) {
  using platform::Align;
  using platform::Colour;
  canvas.image("spr_storage_strip", 0, platform::kCanvasWidth / 2, kCentreY);
  canvas.text(static_cast<int>(core::Font::Heading), platform::kCanvasWidth / 2, kTitleY,
              Align::Centre, Colour::White, text::tr("Progress not saved"));
  std::string body(text::tr(health.reason()));
  // Two lines fit under the heading: where the backend names the data folder, it takes the place
  // of the retry sentence (the retries go on all the same).
  if (!health.folder().empty()) {
    body += "\r\n" + health.folder();
  } else if (health.retrying()) {
    body += text::tr("\r\nKorvana tries again every 10 seconds.");
  }
  canvas.text(static_cast<int>(core::Font::Body), platform::kCanvasWidth / 2, kBodyY,
              Align::Centre, Colour::White, body);
}

}  // namespace korvana::app
