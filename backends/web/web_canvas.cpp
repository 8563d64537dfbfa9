#include "web/web_canvas.h"

#include "web/page.h"

namespace korvana::web {

void WebCanvas::text(int font, double x, double y, platform::Align align,
                     platform::Colour colour, std::string_view text) {
  calls_.push_back({true, font, x, y, align, colour, std::string(text)});
}

void WebCanvas::image(std::string_view name, int frame, double x, double y) {
  calls_.push_back({false, frame, x, y, platform::Align::Centre, platform::Colour::Black,
                    std::string(name)});
}

void WebCanvas::end_frame() {
  if (drawn_ && calls_ == shown_) return;
  kv_frame_begin();
  for (const Call& c : calls_) {
    const auto len = static_cast<int>(c.chars.size());
    if (c.is_text) {
      kv_text(c.font_or_frame, c.x, c.y, c.align == platform::Align::Left ? 1 : 0,
              c.colour == platform::Colour::White ? 1 : 0, c.chars.data(), len);
    } else {
      kv_image(c.chars.data(), len, c.font_or_frame, c.x, c.y);
    }
  }
  kv_frame_end();
  shown_.swap(calls_);
  drawn_ = true;
}

}  // namespace korvana::web
