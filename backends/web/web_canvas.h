#pragma once
// The canvas of the web app. A frame's drawing is collected and handed to the page only when
// it differs from the frame on screen, so a still screen costs no drawing at all. A frame's
// calls are written over those of an earlier frame, reusing their storage, so that a steady
// screen allocates nothing.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace korvana::web {

class WebCanvas final : public platform::Canvas {
 public:
  void begin_frame() override { count_ = 0; }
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

  void add(bool is_text, int font_or_frame, double x, double y, platform::Align align,
           platform::Colour colour, std::string_view chars);

  std::vector<Call> calls_;  // this frame's calls are the first count_
  std::size_t count_ = 0;
  std::vector<Call> shown_;
  bool drawn_ = false;
};

}  // namespace korvana::web
