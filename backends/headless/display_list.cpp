/*
 * Turns recorded draw calls and actions into single lines of text with a fixed order of fields, as
 * the headless transcript prints them. Coordinates go through common::number, and shown text and
 * action names through common::quoted.
 */
#include "headless/display_list.h"

#include "common/script/printed_values.h"
#include "common/script/transcript.h"

namespace korvana::headless {

using common::DrawCall;

namespace {

// With no default label, a compiler can warn about a colour added to the enum but not here. Black,
// and a value outside the enum, end at the last return.
std::string colour_name(platform::Colour colour) {
  switch (colour) {
    case platform::Colour::White: return "white";
    case platform::Colour::Accent: return "accent";
    case platform::Colour::Black: break;
  }
  return "black";
}

}  // namespace

std::string describe(const DrawCall& call) {
  std::string at = " x=" + common::number(call.x) + " y=" + common::number(call.y);
  // font_or_frame holds the frame for an image and the font for text, so the kind must be tested
  // before it is read.
  if (call.kind == DrawCall::Kind::Image) {
    return "image " + call.content + " frame=" + std::to_string(call.font_or_frame) + at;
  }
  if (call.kind == DrawCall::Kind::Rect) {
    return "rect" + at + " w=" + common::number(call.w) + " h=" + common::number(call.h) +
           " colour=" + colour_name(call.colour);
  }
  return "text font=" + std::to_string(call.font_or_frame) +
         " colour=" + colour_name(call.colour) +
         " align=" + (call.align == platform::Align::Left ? "left" : "centre") + at + " " +
         common::quoted(call.content);
}

std::string describe(const common::RecordedAction& action) {
  const platform::Rect& r = action.area;
  using common::number;
  // An action that is neither chosen nor unchosen gets no third word, so its line ends in "ready"
  // or "locked"; a chosen one ends in, say, "ready chosen".
  return "action " + common::quoted(action.name) + " x0=" + number(r.x0) + " y0=" + number(r.y0) +
         " x1=" + number(r.x1) + " y1=" + number(r.y1) +
         (action.state == platform::ActionState::Locked ? " locked" : " ready") +
         (action.choice == platform::ActionChoice::Chosen     ? " chosen"
          : action.choice == platform::ActionChoice::Unchosen ? " unchosen"
                                                              : "");
}

}  // namespace korvana::headless
