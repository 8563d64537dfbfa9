#pragma once
// A canvas that keeps the draw calls of the last complete frame, for the `screen` command.

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace korvana::headless {

struct DrawCall {
  enum class Kind { Text, Image } kind;
  int font_or_frame;  // font for a text, frame for an image
  platform::Align align;
  platform::Colour colour;
  double x;
  double y;
  std::string content;  // the text, or the image's name
  bool operator==(const DrawCall&) const = default;
};

class RecordingCanvas final : public platform::Canvas {
 public:
  void begin_frame() override { building_.clear(); }
  void end_frame() override { last_.swap(building_); }
  void text(int font, double x, double y, platform::Align align, platform::Colour colour,
            std::string_view text) override;
  void image(std::string_view name, int frame, double x, double y) override;

  const std::vector<DrawCall>& last_frame() const { return last_; }

 private:
  std::vector<DrawCall> building_;
  std::vector<DrawCall> last_;
};

// The display-list line of one call: `text font=F colour=C align=A x=X y=Y "…"` or
// `image NAME frame=K x=X y=Y`.
std::string describe(const DrawCall& call);

}  // namespace korvana::headless
