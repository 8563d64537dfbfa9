/*
 * Ends a frame by sending the page its drawing and its actions, each on its own condition: a
 * change in one does not resend the other. Both are sent whole, as a begin call, one call per item
 * and an end call, read from what the recording base class holds of the last frame.
 */
#include "web/web_canvas.h"

#include "common/canvas/keyboard_focus.h"
#include "core/fonts.h"
#include "web/page.h"

namespace korvana::web {
namespace {

// The page's number for a colour role (page.h).
int colour_code(platform::Colour colour) {
  // Without a default, a role added to the enum can draw a compiler warning here; until it has a
  // case it is sent as 0, body text.
  switch (colour) {
    case platform::Colour::White: return 1;
    case platform::Colour::Accent: return 2;
    case platform::Colour::Black: break;
  }
  return 0;
}

}  // namespace

void WebCanvas::end_frame() {
  // The base class closes the frame first, because the two questions below are about the finished
  // frame.
  RecordingCanvas::end_frame();
  if (changed()) send_drawing();
  if (actions_changed()) send_actions();
}

void WebCanvas::send_actions() const {
  const auto& actions = last_actions();
  // The screen number is taken from the first action; -1 stands for a frame without actions.
  kv_actions_begin(actions.empty() ? -1.0 : static_cast<double>(actions.front().screen));
  for (const common::RecordedAction& a : actions) {
    // The ring depends on the frame's drawing as well as on the action's own area.
    const platform::Rect ring = common::focus_ring_box(a.area, last_frame());
    kv_action(a.name.data(), static_cast<int>(a.name.size()), a.area.x0, a.area.y0, a.area.x1,
              a.area.y1, ring.x0, ring.y0, ring.x1, ring.y1,
              a.state == platform::ActionState::Ready ? 1 : 0,
              a.role == platform::ActionRole::Back ? 1 : 0, static_cast<int>(a.choice));
  }
  kv_actions_end();
}

void WebCanvas::send_drawing() const {
  kv_frame_begin();
  for (const common::DrawCall& c : last_frame()) {
    const auto len = static_cast<int>(c.content.size());
    switch (c.kind) {
      case common::DrawCall::Kind::Text:
        kv_text(core::font_role(c.font_or_frame).weight == core::Weight::Bold ? 1 : 0, c.x, c.y, c.align == platform::Align::Left ? 1 : 0,
                colour_code(c.colour), c.fit.lines.data(), static_cast<int>(c.fit.lines.size()),
                c.fit.size, c.fit.leading);
        break;
      case common::DrawCall::Kind::Image:
        // font_or_frame is the sprite's frame here, but a font role for a text. A sprite without
        // words sends length 0, whatever its fit holds.
        kv_image(c.content.data(), len, c.font_or_frame, c.x, c.y, c.fit.lines.data(),
                 c.words.empty() ? 0 : static_cast<int>(c.fit.lines.size()), c.fit.size,
                 c.fit.leading, c.label_x, c.label_top);
        break;
      case common::DrawCall::Kind::Rect:
        kv_rect(c.x, c.y, c.w, c.h, colour_code(c.colour));
        break;
    }
  }
  kv_frame_end();
}

}  // namespace korvana::web
