#pragma once
// A canvas that keeps the draw calls of the last complete frame, for the `screen` command.

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace korvana::headless {

struct DrawCall {
  enum class Kind { Text, Image } kind = Kind::Text;
  int font_or_frame = 0;  // font for a text, frame for an image
  platform::Align align = platform::Align::Centre;
  platform::Colour colour = platform::Colour::Black;
  double x = 0;
  double y = 0;
  std::string content;  // the text, or the image's name
  bool operator==(const DrawCall&) const = default;
};

class RecordingCanvas final : public platform::Canvas {
 public:
  void begin_frame() override { used_ = 0; }
  void end_frame() override {
    building_.resize(used_);
    last_.swap(building_);
  }
  void text(int font, double x, double y, platform::Align align, platform::Colour colour,
            std::string_view text) override;
  void image(std::string_view name, int frame, double x, double y) override;

  const std::vector<DrawCall>& last_frame() const { return last_; }

 private:
  // The frame being drawn reuses the calls (and their strings' storage) of the frame before
  // last, so a steady screen allocates nothing.
  DrawCall& next_call();

  std::vector<DrawCall> building_;
  std::size_t used_ = 0;
  std::vector<DrawCall> last_;
};

// The display-list line of one call: `text font=F colour=C align=A x=X y=Y "…"` or
// `image NAME frame=K x=X y=Y`.
std::string describe(const DrawCall& call);

}  // namespace korvana::headless
