/*
 * Finds a sprite by binary search, which relies on the table's order by name.
 */
#include "common/sprite_sizes.h"

#include <algorithm>

namespace korvana::common {

std::optional<platform::Rect> sprite_box(std::string_view name, double x, double y) {
  const auto it = std::lower_bound(kSpriteSizes.begin(), kSpriteSizes.end(), name,
                                   [](const SpriteSize& s, std::string_view n) { return s.name < n; });
  // The search stops at the first name not less than the one sought, which may be another
  // sprite's.
  if (it == kSpriteSizes.end() || it->name != name) return std::nullopt;
  return platform::Rect{x - it->width / 2, y - it->height / 2, x + it->width / 2, y + it->height / 2};
}

}  // namespace korvana::common
