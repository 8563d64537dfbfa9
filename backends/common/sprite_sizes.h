#pragma once
// Each sprite's drawn size in canvas units (its SVG's width and height), from a table generated
// from assets/sprites when the app is built (scripts/build/sprite_sizes.py).

#include <optional>
#include <span>
#include <string_view>

#include "platform/rect.h"

namespace korvana::common {

struct SpriteSize {
  std::string_view name;
  double width;
  double height;
};
// Sorted by name.
extern const std::span<const SpriteSize> kSpriteSizes;

// The box a sprite drawn centred on (x, y) covers; nothing for a sprite without art.
std::optional<platform::Rect> sprite_box(std::string_view name, double x, double y);

}  // namespace korvana::common
