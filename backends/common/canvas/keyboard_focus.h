#pragma once
// The keyboard's focus on the screen's actions, the same in every backend: Tab and Shift+Tab
// move it through the actions in reading order, Enter and Space activate the focused action as
// a tap at its centre would, Escape activates the screen's way back. Focus starts on none, and
// a new screen starts again with none.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "common/canvas/recording_canvas.h"
#include "common/overlays/overlay_scene.h"
#include "runtime/runtime.h"

namespace korvana::common {

class KeyboardFocus {
 public:
  // `moved` is told of each action the focus moves to.
  using Moved = std::function<void(const RecordedAction&)>;
  explicit KeyboardFocus(const RecordingCanvas& canvas, Moved moved = {})
      : canvas_(canvas), moved_(std::move(moved)) {}

  // A key on the last complete frame's actions (the runtime's key handler): the tap it stands
  // for, or nothing.
  std::optional<rt::Point> key(rt::Key key);
  // The focused action of the last complete frame; null when none has the focus.
  const RecordedAction* focused() const;

 private:
  const RecordingCanvas& canvas_;
  Moved moved_;
  long long screen_ = 0;
  std::optional<std::size_t> index_;
};

// The ring drawn around the focused action: a frame of Shade::Focus, kFocusRingWidth wide,
// around the button as drawn (the sprite drawn in the action's area, from its drawn bounds; the
// area itself where no sprite is drawn in it, as for a text link). It lies on the outside of the
// button (kFocusRingOutset beyond it) so that it leaves the button's own edge in view, and is
// kept on the canvas. The tap band stays the action's area.
inline constexpr double kFocusRingOutset = 6;
inline constexpr double kFocusRingWidth = 5;
// What the ring goes around: of the sprites of `frame` whose centre lies in `area`, the one
// nearest the area's centre; the area when there is none.
platform::Rect focused_box(const platform::Rect& area, const std::vector<DrawCall>& frame);
// The ring's outer edge around the action's area in `frame`.
platform::Rect focus_ring_box(const platform::Rect& area, const std::vector<DrawCall>& frame);
// The ring whose outer edge is `ring_box`.
overlay::Scene focus_ring(const platform::Rect& ring_box);

}  // namespace korvana::common
