#pragma once
// Each sprite's drawn size in canvas units (its SVG's width and height), and where its button's
// words go, from a table that korvana_sprite_table writes from the one reader of the art
// (common/art/sprite_art.h) when the app is built.

#include <optional>
#include <span>
#include <string_view>

#include "platform/rect.h"

namespace korvana::common {

struct SpriteSize {
  std::string_view name;
  double width;
  double height;
  double label_size;   // the words' font size; 0 for a sprite that is drawn without words
  double label_start;  // the span of the sprite the words may take, from its left edge
  double label_end;
};
// Sorted by name.
extern const std::span<const SpriteSize> kSpriteSizes;

// The sprite's row; nothing for a sprite without art.
const SpriteSize* sprite_size(std::string_view name);

// The box a sprite drawn centred on (x, y) covers; nothing for a sprite without art.
std::optional<platform::Rect> sprite_box(std::string_view name, double x, double y);

}  // namespace korvana::common
