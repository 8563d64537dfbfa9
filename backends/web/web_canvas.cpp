#include "web/web_canvas.h"

#include <algorithm>

#include "web/page.h"

namespace korvana::web {

void WebCanvas::add(bool is_text, int font_or_frame, double x, double y, platform::Align align,
                    platform::Colour colour, std::string_view chars) {
  if (count_ == calls_.size()) calls_.emplace_back();
  Call& c = calls_[count_++];
  c.is_text = is_text;
  c.font_or_frame = font_or_frame;
  c.x = x;
  c.y = y;
  c.align = align;
  c.colour = colour;
  c.chars.assign(chars);
}

void WebCanvas::text(int font, double x, double y, platform::Align align,
                     platform::Colour colour, std::string_view text) {
  add(true, font, x, y, align, colour, text);
}

void WebCanvas::image(std::string_view name, int frame, double x, double y) {
  add(false, frame, x, y, platform::Align::Centre, platform::Colour::Black, name);
}

void WebCanvas::end_frame() {
  const auto end = calls_.begin() + static_cast<std::ptrdiff_t>(count_);
  if (drawn_ && std::equal(calls_.begin(), end, shown_.begin(), shown_.end())) return;
  kv_frame_begin();
  for (auto c = calls_.begin(); c != end; ++c) {
    const auto len = static_cast<int>(c->chars.size());
    if (c->is_text) {
      kv_text(c->font_or_frame, c->x, c->y, c->align == platform::Align::Left ? 1 : 0,
              c->colour == platform::Colour::White ? 1 : 0, c->chars.data(), len);
    } else {
      kv_image(c->chars.data(), len, c->font_or_frame, c->x, c->y);
    }
  }
  kv_frame_end();
  calls_.resize(count_);
  shown_.swap(calls_);
  drawn_ = true;
}

}  // namespace korvana::web
