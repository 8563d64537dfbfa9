#pragma once
// A canvas that keeps the draw calls of the last complete frame: the headless `screen` command
// prints them, the desktop and web backends draw them when they differ from the frame before.

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace korvana::common {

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

class RecordingCanvas : public platform::Canvas {
 public:
  void begin_frame() override { used_ = 0; }
  void end_frame() override {
    building_.resize(used_);
    last_.swap(building_);
    changed_ = !complete_ || last_ != building_;
    complete_ = true;
  }
  void text(int font, double x, double y, platform::Align align, platform::Colour colour,
            std::string_view text) override;
  void image(std::string_view name, int frame, double x, double y) override;

  const std::vector<DrawCall>& last_frame() const { return last_; }
  // Whether the last complete frame differs from the one before it (true for the first).
  bool changed() const { return changed_; }

 private:
  // The frame being drawn reuses the calls (and their strings' storage) of the frame before
  // last, so a steady screen allocates nothing.
  DrawCall& next_call();

  std::vector<DrawCall> building_;
  std::size_t used_ = 0;
  std::vector<DrawCall> last_;
  bool complete_ = false;  // a frame has been completed
  bool changed_ = true;
};


}  // namespace korvana::common
