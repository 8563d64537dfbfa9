/*
 * Records a frame's draw calls and actions and works out in end_frame() whether they differ from
 * the last frame's. Draw calls fill one of two buffers, which are swapped and compared whole;
 * actions are compared one by one as they arrive, against what the same position held before.
 * Slots are reused from frame to frame, with used_ and used_actions_ counting those filled.
 */
#include "common/recording_canvas.h"

#include <algorithm>

namespace korvana::common {
namespace {

bool reads_before(const RecordedAction& a, const RecordedAction& b) {
  if (a.area.y0 != b.area.y0) return a.area.y0 < b.area.y0;
  return a.area.x0 < b.area.x0;
}

}  // namespace

void RecordingCanvas::end_frame() {
  // Drops slots left from a longer frame, which would otherwise count as drawn in this one.
  building_.resize(used_);
  last_.swap(building_);
  changed_ = !complete_ || last_ != building_;
  // Catches a frame with fewer actions than the last; action() itself notices extra ones.
  if (used_actions_ != published_.size()) {
    published_.resize(used_actions_);
    actions_differ_ = true;
  }
  actions_changed_ = !complete_ || actions_differ_;
  if (actions_changed_) {
    // Sorts a copy: published_ has to keep the order of publishing, because action() compares by
    // position.
    last_actions_ = published_;
    // An insertion sort, stable: screens publish a handful of actions, mostly in reading
    // order already.
    for (auto it = last_actions_.begin(); it != last_actions_.end(); ++it) {
      if (it == last_actions_.begin() || !reads_before(*it, *(it - 1))) continue;
      // Moves the action in front of those it precedes but behind its equals, which keeps the sort
      // stable: tops of 10, 30, 20 become 10, 20, 30.
      std::rotate(std::upper_bound(last_actions_.begin(), it, *it, reads_before), it, it + 1);
    }
  }
  complete_ = true;
}

DrawCall& RecordingCanvas::next_call() {
  if (used_ == building_.size()) building_.emplace_back();
  // The slot still holds an older call, so the caller must set every field, even those its kind
  // doesn't use; a stale one would make equal frames differ.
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
  call.w = call.h = 0;
  call.content.assign(text);
}

void RecordingCanvas::image(std::string_view name, int frame, double x, double y) {
  DrawCall& call = next_call();
  call.kind = DrawCall::Kind::Image;
  call.font_or_frame = frame;
  call.align = platform::Align::Centre;
  call.colour = platform::Colour::Black;
  call.x = x;
  call.y = y;
  call.w = call.h = 0;
  call.content.assign(name);
}

void RecordingCanvas::rect(double x, double y, double w, double h, platform::Colour colour) {
  DrawCall& call = next_call();
  call.kind = DrawCall::Kind::Rect;
  call.font_or_frame = 0;
  call.align = platform::Align::Centre;
  call.colour = colour;
  call.x = x;
  call.y = y;
  call.w = w;
  call.h = h;
  call.content.clear();
}

void RecordingCanvas::action(const platform::Action& action) {
  if (used_actions_ == published_.size()) {
    published_.emplace_back();
    actions_differ_ = true;
  }
  // Counted before the comparison, so that an unchanged action still takes its place in the frame.
  RecordedAction& a = published_[used_actions_++];
  if (a.screen == action.screen && a.area == action.area && a.state == action.state &&
      a.role == action.role && a.name == action.name) {
    return;
  }
  actions_differ_ = true;
  a.name.assign(action.name);
  a.area = action.area;
  a.state = action.state;
  a.role = action.role;
  a.screen = action.screen;
}

}  // namespace korvana::common
