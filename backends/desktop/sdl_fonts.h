#pragma once
// The app's font, DejaVu Sans (regular and bold), opened at each pixel size it is drawn at.
// It also measures text for the overlays' layout, in canvas units, as it draws it (the screens'
// texts are fitted from the font's metrics table instead, common/text_fit.h).

#include <map>
#include <string>
#include <utility>

#include <SDL_ttf.h>

#include "common/overlays/overlay_scene.h"
#include "desktop/art_catalogue.h"

namespace korvana::desktop {

class SdlFonts final : public overlay::TextMeasure {
 public:
  explicit SdlFonts(FontFiles files) : files_(std::move(files)) {}
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // The font at a pixel height (at least 1); nullptr when its file cannot be opened.
  TTF_Font* get(int pixels, core::Weight weight) const;
  double width(std::string_view line, double size, core::Weight weight) const override;

 private:
  FontFiles files_;
  mutable std::map<std::pair<int, core::Weight>, TTF_Font*> open_;
};

}  // namespace korvana::desktop
