/*
 * Records text and image calls as DrawCall entries of the frame being built, and turns one entry
 * into its display-list line. Both recorders take their slot from next_call, between begin_frame,
 * which rewinds the count, and end_frame, which publishes the entries.
 */
#include "headless/recording_canvas.h"

#include "headless/transcript.h"

namespace korvana::headless {

DrawCall& RecordingCanvas::next_call() {
  // begin_frame resets only used_, so old entries remain and are handed out again; the vector
  // grows only past them. A returned slot still holds its former values, so the caller must set
  // every field.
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
  // An image has no alignment or colour, but fixed values must replace a reused slot's leftovers,
  // or operator== would find equal images different.
  call.align = platform::Align::Centre;
  call.colour = platform::Colour::Black;
  call.x = x;
  call.y = y;
  call.content.assign(name);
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
