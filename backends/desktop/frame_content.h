#pragma once
// Everything one frame shows: the app's draw calls, then the backend's own shapes on top (the
// ad banner and the open overlay). Two equal contents look the same, so the loop redraws only
// when the content changed.

#include <string>
#include <vector>

#include "common/overlays/overlay_scene.h"
#include "common/canvas/recording_canvas.h"

namespace korvana::desktop {

struct FrameContent {
  std::vector<common::DrawCall> calls;
  overlay::Scene overlay;
  bool operator==(const FrameContent&) const = default;
};

// Where something was drawn, in canvas units, for the screenshot report.
struct DrawnBox {
  enum class Kind { Image, Text, Shape } kind;
  overlay::Box box;
  std::string what;  // the sprite's name or the text
};

}  // namespace korvana::desktop
