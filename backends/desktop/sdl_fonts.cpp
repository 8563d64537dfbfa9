/*
 * Opens a font the first time a size and weight are asked for, and keeps it until destruction.
 */
#include "desktop/sdl_fonts.h"

#include <algorithm>
#include <cmath>

namespace korvana::desktop {

// SDL_ttf must still be running here, so this object has to go before the session.
SdlFonts::~SdlFonts() {
  for (auto& [key, font] : open_) {
    if (font) TTF_CloseFont(font);
  }
}

TTF_Font* SdlFonts::get(int pixels, core::Weight weight) const {
  pixels = std::clamp(pixels, 1, 2000);
  // A failed open stays in the map as nullptr and is not tried again.
  auto [it, added] = open_.try_emplace({pixels, weight}, nullptr);
  const std::string& file = weight == core::Weight::Bold ? files_.bold : files_.regular;
  if (added) it->second = TTF_OpenFont(file.c_str(), pixels);
  return it->second;
}

double SdlFonts::width(std::string_view line, double size, core::Weight weight) const {
  TTF_Font* font = get(static_cast<int>(std::lround(size)), weight);
  int w = 0, h = 0;
  if (!font || line.empty() || TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace korvana::desktop
