#include "web/web_canvas.h"

#include "web/page.h"

namespace korvana::web {

void WebCanvas::end_frame() {
  RecordingCanvas::end_frame();
  if (!changed()) return;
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
