#include "web/web_canvas.h"

#include "web/page.h"

namespace korvana::web {

void WebCanvas::end_frame() {
  RecordingCanvas::end_frame();
  if (changed()) send_drawing();
  if (actions_changed()) send_actions();
}

void WebCanvas::send_actions() const {
  const auto& actions = last_actions();
  kv_actions_begin(actions.empty() ? -1.0 : static_cast<double>(actions.front().screen));
  for (const common::RecordedAction& a : actions) {
    kv_action(a.name.data(), static_cast<int>(a.name.size()), a.area.x0, a.area.y0, a.area.x1,
              a.area.y1, a.state == platform::ActionState::Ready ? 1 : 0,
              a.role == platform::ActionRole::Back ? 1 : 0);
  }
  kv_actions_end();
}

void WebCanvas::send_drawing() const {
  kv_frame_begin();
  for (const common::DrawCall& c : last_frame()) {
    const auto len = static_cast<int>(c.content.size());
    if (c.kind == common::DrawCall::Kind::Text) {
      kv_text(c.font_or_frame, c.x, c.y, c.align == platform::Align::Left ? 1 : 0,
              c.colour == platform::Colour::White ? 1 : 0, c.content.data(), len);
    } else {
      kv_image(c.content.data(), len, c.font_or_frame, c.x, c.y);
    }
  }
  kv_frame_end();
}

}  // namespace korvana::web
