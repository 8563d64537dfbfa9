#include "headless/display_list.h"

#include "common/printed_values.h"
#include "headless/transcript.h"

namespace korvana::headless {

using common::DrawCall;

std::string describe(const DrawCall& call) {
  std::string at = " x=" + common::number(call.x) + " y=" + common::number(call.y);
  if (call.kind == DrawCall::Kind::Image) {
    return "image " + call.content + " frame=" + std::to_string(call.font_or_frame) + at;
  }
  return "text font=" + std::to_string(call.font_or_frame) +
         " colour=" + (call.colour == platform::Colour::White ? "white" : "black") +
         " align=" + (call.align == platform::Align::Left ? "left" : "centre") + at + " " +
         common::quoted(call.content);
}

}  // namespace korvana::headless
