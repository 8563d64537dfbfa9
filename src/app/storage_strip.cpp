#include "app/storage_strip.h"

#include <string>

#include "core/fonts.h"
#include "core/layout.h"
#include "text/translate.h"

namespace korvana::app {

namespace {

// spr_storage_strip is 616 x 102: x 12 to 628, y 6 to 108, a heading and two body lines. Its
// accent bar takes x 28 to 36; the texts keep 8 units clear of it, and as much of the other side.
constexpr double kCentreY = 57;
constexpr core::TextPlace kTitle{44, 14, 596, 14};
constexpr core::TextPlace kBody{44, 52, 596, 108};

}  // namespace

void draw_storage_strip(platform::Canvas& canvas, const save::StorageHealth& health) {
  using platform::Align;
  using platform::Colour;
  canvas.image("spr_storage_strip", 0, platform::kCanvasWidth / 2, kCentreY);
  canvas.text(static_cast<int>(core::Font::Heading), kTitle.x(), kTitle.y0, Align::Centre,
              Colour::White, text::tr("Progress not saved"), kTitle.rect());
  std::string body(text::tr(health.reason()));
  // Two lines fit under the heading: where the backend names the data folder, it takes the place
  // of the retry sentence (the retries go on all the same).
  if (!health.folder().empty()) {
    body += "\r\n" + health.folder();
  } else if (health.retrying()) {
    body += text::tr("\r\nKorvana tries again every 10 seconds.");
  }
  canvas.text(static_cast<int>(core::Font::Body), kBody.x(), kBody.y0, Align::Centre,
              Colour::White, body, kBody.rect());
}

}  // namespace korvana::app
