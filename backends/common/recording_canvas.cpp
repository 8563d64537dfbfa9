#include "common/recording_canvas.h"

namespace korvana::common {

DrawCall& RecordingCanvas::next_call() {
  if (used_ == building_.size()) building_.emplace_back();
  return building_[used_++];
}

void RecordingCanvas::text(int font, double x, double y, platform::Align align,
                           platform::Colour colour, std::string_view text) {
  DrawCall& call = next_call();
  call.kind = DrawCall::Kind::Text;
  call.font_or_frame = font;
  call.align = align;
  call.colour = colour;
  call.x = x;
  call.y = y;
  call.content.assign(text);
}

void RecordingCanvas::image(std::string_view name, int frame, double x, double y) {
  DrawCall& call = next_call();
  call.kind = DrawCall::Kind::Image;
  call.font_or_frame = frame;
  call.align = platform::Align::Centre;
  call.colour = platform::Colour::Black;
  call.x = x;
  call.y = y;
  call.content.assign(name);
}

}  // namespace korvana::common
