#pragma once
// Draws frames with an SDL renderer: the 640 x 960 canvas scaled to fit the output and centred,
// at the output's own pixel size, so it is sharp on high-density screens. Sprites are
// rasterised from their SVGs at the size they are drawn at and kept as textures, as are the
// lines of text; both caches are emptied when the scale changes.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/art_catalogue.h"
#include "desktop/frame_content.h"
#include "desktop/sdl_fonts.h"

namespace korvana::desktop {

// An overlay shade's colour in a theme; text shades come from the theme's text colours.
SDL_Color overlay_colour(overlay::Shade shade, Tone tone, const Theme& theme);

class Painter {
 public:
  Painter(SDL_Renderer* renderer, const ArtCatalogue& art, SdlFonts& fonts);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draws the frame over the whole output (not presented). Fills `boxes` when given.
  void paint(const FrameContent& content, std::vector<DrawnBox>* boxes = nullptr);
  // Draws the frame over `shown`, the frame the output still holds: when only sprites changed
  // (an animation frame), only their area is drawn again.
  void repaint(const FrameContent& content, const FrameContent& shown);
  // The palette of the frames painted from now on (Light at first).
  void set_tone(Tone tone);

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  void draw(const FrameContent& content, std::vector<DrawnBox>* boxes);
  // The area of the sprites that differ; nothing when anything else differs too.
  std::optional<overlay::Box> changed_images(const FrameContent& a, const FrameContent& b) const;
  overlay::Box image_box(const common::DrawCall& call) const;
  void image(const common::DrawCall& call, std::vector<DrawnBox>* boxes);
  void text(const common::DrawCall& call, std::vector<DrawnBox>* boxes);
  void rect(const common::DrawCall& call, std::vector<DrawnBox>* boxes);
  void shape(const overlay::SceneItem& item, std::vector<DrawnBox>* boxes);
  // One line with its top at y: centred on x, or starting at x. Returns its box.
  overlay::Box line(std::string_view s, double x, double y, double size, core::Weight weight,
                    Rgb colour, platform::Align align);
  void placeholder(const std::string& name, overlay::Box box);
  void fill(overlay::Box box, double radius, SDL_Color colour);
  const Texture* sprite_texture(const SpriteArt& art, int frame, int w, int h);
  const Texture* text_texture(std::string_view s, int pixels, core::Weight weight, Rgb colour);
  SDL_FRect to_pixels(overlay::Box box) const;
  SDL_Color shade(overlay::Shade s) const;
  void clear_caches();

  SDL_Renderer* renderer_;
  const ArtCatalogue& art_;
  SdlFonts& fonts_;
  Tone tone_ = Tone::Light;
  double scale_ = 0;
  double left_ = 0, top_ = 0;
  std::map<std::string, Texture> sprites_;
  std::map<std::string, Texture> texts_;
};

}  // namespace korvana::desktop
