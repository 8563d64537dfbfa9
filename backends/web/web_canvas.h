#pragma once
// The canvas of the web app. A frame's drawing is collected and handed to the page only when
// it differs from the frame on screen, so a still screen costs no drawing at all.

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace korvana::web {

class WebCanvas final : public platform::Canvas {
 public:
  void begin_frame() override { calls_.clear(); }
  void end_frame() override;
  void text(int font, double x, double y, platform::Align align, platform::Colour colour,
            std::string_view text) override;
  void image(std::string_view name, int frame, double x, double y) override;

 private:
  struct Call {
    bool is_text = false;
    int font_or_frame = 0;
    double x = 0;
    double y = 0;
    platform::Align align = platform::Align::Centre;
    platform::Colour colour = platform::Colour::Black;
    std::string chars;  // the text, or the image's name
    bool operator==(const Call&) const = default;
  };

  std::vector<Call> calls_;
  std::vector<Call> shown_;
  bool drawn_ = false;
};

}  // namespace korvana::web
