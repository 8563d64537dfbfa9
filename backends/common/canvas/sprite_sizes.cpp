/*
 * Looks up a sprite's drawn size in the table sorted by name and turns it into the box around its
 * centre.
 */
#include "common/canvas/sprite_sizes.h"

#include <algorithm>

namespace korvana::common {

const SpriteSize* sprite_size(std::string_view name) {
  // The search stops at the first row whose name is not below the one sought, which may be another
  // sprite's or the end.
  const auto it = std::lower_bound(kSpriteSizes.begin(), kSpriteSizes.end(), name,
                                   [](const SpriteSize& s, std::string_view n) { return s.name < n; });
  return it == kSpriteSizes.end() || it->name != name ? nullptr : &*it;
}

std::optional<platform::Rect> sprite_box(std::string_view name, double x, double y) {
  const SpriteSize* size = sprite_size(name);
  if (!size) return std::nullopt;
  return platform::Rect{x - size->width / 2, y - size->height / 2, x + size->width / 2,
                        y + size->height / 2};
}

}  // namespace korvana::common
