/*
 * Records a frame's draw calls and actions so that it can be compared with the one before. Calls
 * fill building_ slot by slot, and end_frame swaps it with last_; a slot thus still holds the call
 * of two frames ago, whose costly text fit can be kept. Actions have one list, published_,
 * overwritten in place while actions_differ_ notes any change, and last_actions_ is its copy in
 * reading order.
 */
#include "common/canvas/recording_canvas.h"

#include <algorithm>
#include <iterator>

#include "common/canvas/sprite_sizes.h"
#include "core/button_words.h"
#include "text/translate.h"

namespace korvana::common {
namespace {

// A button's words keep this far from its sprite's top and bottom when they wrap.
constexpr double kLabelMargin = 8;

// The same text: the same catalogue entry, or the same English.
bool same_text(std::string_view a, std::string_view b) {
  // Compares address and length, not characters. Equal words stored elsewhere count as different,
  // which costs only a new fit.
  return a.data() == b.data() && a.size() == b.size();
}

// Tops are compared exactly, so areas at 100 and 101 are separate rows whatever their left edges.
// Equal corners leave the published order as it is.
bool reads_before(const RecordedAction& a, const RecordedAction& b) {
  if (a.area.y0 != b.area.y0) return a.area.y0 < b.area.y0;
  return a.area.x0 < b.area.x0;
}

}  // namespace

void RecordingCanvas::end_frame() {
  // Cuts off slots left over from a longer frame. It must precede the swap, or old calls would
  // show up in last_.
  building_.resize(used_);
  last_.swap(building_);
  // After the swap building_ holds the previous frame. The first frame always counts as changed,
  // even an empty one.
  changed_ = !complete_ || last_ != building_;
  // Only a shorter list is caught here; action() itself notes added and altered entries.
  if (used_actions_ != published_.size()) {
    published_.resize(used_actions_);
    actions_differ_ = true;
  }
  actions_changed_ = !complete_ || actions_differ_;
  if (actions_changed_) {
    last_actions_ = published_;
    // An insertion sort, stable: screens publish a handful of actions, mostly in reading
    // order already.
    for (auto it = last_actions_.begin(); it != last_actions_.end(); ++it) {
      if (it == last_actions_.begin() || !reads_before(*it, *(it - 1))) continue;
      // Moves the entry behind those that read before it or equal it: tops 10, 30, 20 become 10,
      // 20, 30.
      std::rotate(std::upper_bound(last_actions_.begin(), it, *it, reads_before), it, it + 1);
    }
  }
  complete_ = true;
}

DrawCall& RecordingCanvas::record(DrawCall::Kind kind, int font_or_frame, platform::Align align,
                                  platform::Colour colour, double x, double y, double w, double h,
                                  std::string_view content) {
  if (used_ == building_.size()) building_.emplace_back();
  DrawCall& call = building_[used_++];
  call.kind = kind;
  call.font_or_frame = font_or_frame;
  call.align = align;
  call.colour = colour;
  call.x = x;
  call.y = y;
  call.w = w;
  call.h = h;
  call.content.assign(content);
  // Slots are reused by calls of other kinds, so what an earlier text or image left here must go.
  call.place = {};
  call.words = {};
  return call;
}

void RecordingCanvas::text(int font, double x, double y, platform::Align align,
                           platform::Colour colour, std::string_view text,
                           const platform::Rect& place) {
  // The call in this place two frames ago is reused: a text drawn as it was keeps its fit.
  if (used_ < building_.size()) {
    DrawCall& call = building_[used_];
    if (call.kind == DrawCall::Kind::Text && call.font_or_frame == font && call.align == align &&
        call.x == x && call.y == y && call.place == place && call.content == text) {
      // The colour has no part in the fit, so it may change while the fit stays.
      call.colour = colour;
      ++used_;
      return;
    }
  }
  DrawCall& call = record(DrawCall::Kind::Text, font, align, colour, x, y, 0, 0, text);
  call.place = place;
  call.fit = fit_text(text, core::font_role(font), x, y, align, place);
}

void RecordingCanvas::image(std::string_view name, int frame, double x, double y) {
  const std::string_view english = core::button_words(name);
  // The words are translated on each call, so after a change of language they no longer match the
  // slot and are fitted anew.
  const std::string_view words = english.empty() ? english : text::tr(english);
  // The call in this place two frames ago is reused: words drawn as they were keep their fit.
  if (used_ < building_.size()) {
    DrawCall& call = building_[used_];
    if (call.kind == DrawCall::Kind::Image && call.x == x && call.y == y && call.content == name &&
        same_text(call.words, words)) {
      call.font_or_frame = frame;
      ++used_;
      return;
    }
  }
  DrawCall& call = record(DrawCall::Kind::Image, frame, platform::Align::Centre,
                          platform::Colour::Black, x, y, 0, 0, name);
  // Cleared before the return below, or a sprite without words would keep the fit of the slot's
  // earlier call.
  call.fit = {};
  const SpriteSize* size = sprite_size(name);
  if (words.empty() || !size || size->label_size <= 0) return;
  call.words = words;
  // x is the sprite's centre, while the span counts from its left edge. At x 400, width 200 and
  // span 60 to 180, the words centre on 400 - 100 + 120 = 420.
  call.label_x = x - size->width / 2 + (size->label_start + size->label_end) / 2;
  LabelFit label = fit_label(words, static_cast<int>(size->label_size), call.label_x, y,
                             size->label_end - size->label_start, size->height - 2 * kLabelMargin);
  call.fit = std::move(label.fit);
  call.label_top = label.top;
}

void RecordingCanvas::rect(double x, double y, double w, double h, platform::Colour colour) {
  record(DrawCall::Kind::Rect, 0, platform::Align::Centre, colour, x, y, w, h, {});
}

void RecordingCanvas::action(const platform::Action& action) {
  if (used_actions_ == published_.size()) {
    published_.emplace_back();
    actions_differ_ = true;
  }
  RecordedAction& a = published_[used_actions_++];
  // Slots are matched by order of publishing, so the same actions published in another order count
  // as a change.
  if (a.screen == action.screen && a.area == action.area && a.state == action.state &&
      a.role == action.role && a.choice == action.choice && a.name == action.name &&
      a.english == action.english) {
    return;
  }
  actions_differ_ = true;
  a.name.assign(action.name);
  a.english.assign(action.english);
  a.area = action.area;
  a.state = action.state;
  a.role = action.role;
  a.screen = action.screen;
  a.choice = action.choice;
}

}  // namespace korvana::common
