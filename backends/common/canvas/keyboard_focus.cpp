/*
 * Turns keys into focus moves or taps on the canvas's last complete frame, and works out the ring
 * to draw around the focused action. The focus is kept as an index plus the screen it was set on,
 * and focused() checks both against the current actions each time. For the ring, focus_ring_box
 * finds and widens the button's box, and focus_ring makes four bars from it.
 */
#include "common/canvas/keyboard_focus.h"

#include <algorithm>
#include <cmath>

#include "common/canvas/sprite_sizes.h"

namespace korvana::common {
namespace {

rt::Point centre(const RecordedAction& a) { return {a.area.centre_x(), a.area.centre_y()}; }

}  // namespace

platform::Rect focused_box(const platform::Rect& area, const std::vector<DrawCall>& frame) {
  std::optional<platform::Rect> nearest;
  double nearest_distance = 0;
  for (const DrawCall& call : frame) {
    if (call.kind != DrawCall::Kind::Image) continue;
    // The left and top edges belong to the area, the right and bottom ones do not, so a centre on
    // the border of two adjoining areas counts for one.
    if (call.x < area.x0 || call.x >= area.x1 || call.y < area.y0 || call.y >= area.y1) continue;
    const auto box = sprite_box(call.content, call.x, call.y);
    if (!box) continue;
    const double distance = std::hypot(call.x - area.centre_x(), call.y - area.centre_y());
    // Strictly nearer, so of two sprites equally near the one drawn first is kept.
    if (!nearest || distance < nearest_distance) {
      nearest = box;
      nearest_distance = distance;
    }
  }
  return nearest.value_or(area);
}

platform::Rect focus_ring_box(const platform::Rect& area, const std::vector<DrawCall>& frame) {
  const platform::Rect b = focused_box(area, frame);
  return {std::max(b.x0 - kFocusRingOutset, 0.0), std::max(b.y0 - kFocusRingOutset, 0.0),
          std::min(b.x1 + kFocusRingOutset, platform::kCanvasWidth),
          std::min(b.y1 + kFocusRingOutset, platform::kCanvasHeight)};
}

// A stale index, or one set on another screen, counts as no focus. The pointer leads into the
// canvas's own list, so don't keep it across frames.
const RecordedAction* KeyboardFocus::focused() const {
  const auto& actions = canvas_.last_actions();
  if (!index_ || *index_ >= actions.size() || actions[*index_].screen != screen_) return nullptr;
  return &actions[*index_];
}

std::optional<rt::Point> KeyboardFocus::key(rt::Key key) {
  const auto& actions = canvas_.last_actions();
  switch (key) {
    case rt::Key::Tab:
    case rt::Key::ShiftTab: {
      if (actions.empty()) return std::nullopt;
      const std::size_t n = actions.size();
      const bool forward = key == rt::Key::Tab;
      std::size_t next = forward ? 0 : n - 1;
      // Adding n before taking 1 keeps the unsigned index from wrapping below zero: with 3
      // actions, going back from 0 gives (0 + 3 - 1) % 3 = 2.
      if (focused()) next = forward ? (*index_ + 1) % n : (*index_ + n - 1) % n;
      index_ = next;
      screen_ = actions[next].screen;
      if (moved_) moved_(actions[next]);
      return std::nullopt;
    }
    case rt::Key::Enter:
    case rt::Key::Space:
      if (const RecordedAction* a = focused()) return centre(*a);
      return std::nullopt;
    case rt::Key::Escape: {
      // Needs no focus: the first Back action in reading order is taken.
      auto back = std::find_if(actions.begin(), actions.end(), [](const RecordedAction& a) {
        return a.role == platform::ActionRole::Back;
      });
      if (back != actions.end()) return centre(*back);
      return std::nullopt;
    }
    case rt::Key::Up:
    case rt::Key::Down:
    case rt::Key::PageUp:
    case rt::Key::PageDown:
      return std::nullopt;  // the screen's own: it scrolls
  }
  return std::nullopt;
}

overlay::Scene focus_ring(const platform::Rect& r) {
  const double x0 = r.x0, y0 = r.y0, x1 = r.x1, y1 = r.y1;
  constexpr double kWidth = kFocusRingWidth;
  using overlay::SceneRect;
  const auto side = [](double a, double b, double c, double d) {
    return SceneRect{{a, b, c, d}, 0, overlay::Shade::Focus};
  };
  // The upright bars run between the top and bottom ones, so the corners are covered once.
  return {side(x0, y0, x1, y0 + kWidth), side(x0, y1 - kWidth, x1, y1),
          side(x0, y0 + kWidth, x0 + kWidth, y1 - kWidth),
          side(x1 - kWidth, y0 + kWidth, x1, y1 - kWidth)};
}

}  // namespace korvana::common
