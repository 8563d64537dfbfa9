#include "headless/recording_canvas.h"

#include "headless/transcript.h"

namespace korvana::headless {

void RecordingCanvas::text(int font, double x, double y, platform::Align align,
                           platform::Colour colour, std::string_view text) {
  building_.push_back({DrawCall::Kind::Text, font, align, colour, x, y, std::string(text)});
}

void RecordingCanvas::image(std::string_view name, int frame, double x, double y) {
  building_.push_back({DrawCall::Kind::Image, frame, platform::Align::Centre,
                       platform::Colour::Black, x, y, std::string(name)});
}

std::string describe(const DrawCall& call) {
  std::string at = " x=" + number(call.x) + " y=" + number(call.y);
  if (call.kind == DrawCall::Kind::Image) {
    return "image " + call.content + " frame=" + std::to_string(call.font_or_frame) + at;
  }
  return "text font=" + std::to_string(call.font_or_frame) +
         " colour=" + (call.colour == platform::Colour::White ? "white" : "black") +
         " align=" + (call.align == platform::Align::Left ? "left" : "centre") + at + " " +
         quoted(call.content);
}

}  // namespace korvana::headless
