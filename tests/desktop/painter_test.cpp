/*
 * Checks the painter by its pixels and by the boxes it reports. Helpers build the draw calls, and
 * texts pass through the recording canvas so that they carry a real fit. One test paints the same
 * frame in full and by repainting changes, each on its own software surface, and compares the
 * bytes. The others pass `paint` a list to fill with what was drawn and where, one entry for each
 * text line or sprite.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "common/canvas/font_metrics.h"
#include "desktop/painter.h"
#include "desktop/resources.h"
#include "desktop/sdl_session.h"

namespace korvana::desktop {
namespace {

using common::DrawCall;

// An image call reuses the shared members: `content` carries the sprite's name and `font_or_frame`
// its frame.
DrawCall sprite(const char* name, int frame, double x, double y) {
  DrawCall call;
  call.kind = DrawCall::Kind::Image;
  call.font_or_frame = frame;
  call.x = x;
  call.y = y;
  call.content = name;
  return call;
}
// A text as the recording canvas records it, with the fit it decided.
DrawCall text(int font, platform::Align align, double x, double y, const std::string& s,
              const platform::Rect& place) {
  // The one text recorded between begin and end is the frame's first call. It is returned by
  // value, since the canvas ends with this function.
  common::RecordingCanvas canvas;
  canvas.begin_frame();
  canvas.text(font, x, y, align, platform::Colour::Black, s, place);
  canvas.end_frame();
  return canvas.last_frame().front();
}
DrawCall title(const std::string& s) {
  return text(1, platform::Align::Centre, 320, 130, s, {0, 130, 640, 130});
}

// A canvas-sized surface drawn by the software renderer, as the window's pixels are.
class Surface {
 public:
  // Members are initialised in the order they are declared, so `surface_` must stay declared
  // before `renderer_`, which is created on it.
  Surface()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
  ~Surface() {
    // The renderer goes first, because it draws on the surface.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() { return renderer_; }
  std::string pixels() {
    // SDL may hold drawing commands back in a batch; without the flush the bytes could miss the
    // latest ones.
    SDL_RenderFlush(renderer_);
    // The length is given explicitly because pixel data contains zero bytes. Rows are counted by
    // pitch, at least 640 * 4 = 2560 bytes.
    return {static_cast<const char*>(surface_->pixels),
            static_cast<std::size_t>(surface_->pitch * surface_->h)};
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

class PainterTest : public ::testing::Test {
 protected:
  // Declared first, so SDL is up before the resources load and shuts down after they are released.
  SdlSession sdl_{0};
  std::ostringstream err_;
  // Writes its errors to `err_`, which therefore has to be declared above it.
  std::optional<Resources> resources_ = load_resources(std::nullopt, err_);
};

TEST_F(PainterTest, RepaintingOnlyTheChangedSpritesGivesTheSamePictureAsAFullPaint) {
  ASSERT_TRUE(sdl_.ok());
  ASSERT_TRUE(resources_) << err_.str();
  SdlFonts fonts(resources_->fonts);
  const FrameContent before{{title("Korvana"), sprite("spr_icon", 0, 320, 350),
                             sprite("spr_training", 0, 320, 570)},
                            {}};
  FrameContent after = before;
  after.calls[1].font_or_frame = 2;
  FrameContent retitled = before;
  retitled.calls[0] = title("Other");

  // Covers a changed sprite frame and a changed text, each on new surfaces so nothing carries
  // over.
  for (const FrameContent* next : {&after, &retitled}) {
    Surface full, partial;
    Painter full_painter(full.renderer(), resources_->art, fonts);
    Painter partial_painter(partial.renderer(), resources_->art, fonts);
    full_painter.paint(*next);
    // A repaint builds on what is already shown, so the old frame has to be painted first.
    partial_painter.paint(before);
    const std::string shown = partial.pixels();
    partial_painter.repaint(*next, before);
    const std::string repainted = partial.pixels();
    // Guards the comparison below: it shows that the repaint really changed the picture.
    EXPECT_NE(repainted, shown);
    EXPECT_EQ(repainted, full.pixels());
  }
}

TEST_F(PainterTest, ADrawnTextOrSpriteWithoutArtStaysInsideTheCanvas) {
  ASSERT_TRUE(resources_) << err_.str();
  SdlFonts fonts(resources_->fonts);
  Surface s;
  Painter painter(s.renderer(), resources_->art, fonts);
  std::vector<DrawnBox> boxes;
  const std::string wide(80, 'W');
  painter.paint({{title(wide),
                  text(3, platform::Align::Left, 400, 500,
                       "left-aligned text that runs far past the right side\r\nsecond",
                       {400, 500, 640, 500}),
                  sprite("spr_no_such_art", 0, 320, 480)},
                 {}},
                &boxes);
  // One line of title, two of left-aligned text and one sprite make four boxes, in drawing order.
  // The sprite without art still gets a box, under its own name.
  ASSERT_EQ(boxes.size(), 4u);
  for (const DrawnBox& b : boxes) {
    EXPECT_GE(b.box.x0, 0) << b.what;
    EXPECT_LE(b.box.x1, 640) << b.what;
  }
  EXPECT_EQ(boxes[3].what, "spr_no_such_art");
}

// The painter draws the lines, the size and the spacing the canvas decided, not its own.
TEST_F(PainterTest, DrawsEachLineAtTheSizeAndSpacingOfItsFit) {
  ASSERT_TRUE(resources_) << err_.str();
  SdlFonts fonts(resources_->fonts);
  Surface s;
  Painter painter(s.renderer(), resources_->art, fonts);
  DrawCall call = title("one line as given");
  // Replaces the canvas's decision with size 30, spacing 50 and two lines that differ from the
  // call's content, so a painter working from the content would be caught.
  call.fit = {30, 50, "Hello\r\nWorld", false};
  std::vector<DrawnBox> boxes;
  painter.paint({{call}, {}}, &boxes);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].what, "Hello");
  EXPECT_EQ(boxes[1].what, "World");
  // The first line starts at the title's y of 130 and the second 50 below it, at 180.
  EXPECT_DOUBLE_EQ(boxes[0].box.y0, 130);
  EXPECT_DOUBLE_EQ(boxes[1].box.y0, 180);
  for (const DrawnBox& b : boxes) {
    // As wide as the metrics table measures it at size 30 (the renderer hints to whole pixels).
    EXPECT_NEAR(b.box.x1 - b.box.x0, common::text_width(b.what, 30, core::Weight::Bold), 3) << b.what;
    EXPECT_NEAR(b.box.centre_x(), 320, 1) << b.what;
  }
}

}  // namespace
}  // namespace korvana::desktop
