#pragma once
// The one reader of the art's description: assets/sprites.ini (the themes' colours, and the
// colour, size and span of each button's words) beside assets/sprites/NAME.svg for frame 0 and
// NAME.K.svg for frame K, whose root element's width and height are the sprite's drawn size in
// canvas units. The desktop reads it when it starts; the build writes from it the sprites' sizes
// that every backend compiles in and the web page's colours (sprite_table_main.cpp). A value the
// file gets wrong is left out, so that the backend's default stands in for it.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvana::common {

// A theme's colours, each "#RRGGBB" as the file gives it; nothing where it gives none.
struct ThemeColours {
  std::optional<std::string> background, text, white, accent, focus;
  // How the art's colours change in this theme: each "#FROM" drawn as "#TO".
  std::vector<std::pair<std::string, std::string>> art;
};

struct SpriteDescription {
  std::string_view name;                 // one of core::kSpriteNames
  std::vector<std::string> frame_files;  // one a frame; "" for a frame whose file is missing
  double width = 0;                      // of frame 0, canvas units; 0 when unknown
  double height = 0;
  std::optional<std::string> label_colour;       // the words' colour, "#RRGGBB"
  std::optional<std::string> label_colour_dark;  // the same in the dark theme
  std::optional<double> label_size;              // the words' font size, from 8 to 200
  // The part of the sprite, from its left edge, that its words may take: label_span, else the
  // width less half the height at each end (clear of the rounded ends).
  double label_start = 0;
  double label_end = 0;
};

struct ArtDescription {
  ThemeColours light, dark;
  std::vector<SpriteDescription> sprites;  // in the order of core::kSpriteNames
  std::vector<std::string> missing;        // paths of missing files, sprites.ini first
  // What the file gets wrong, a line each: every value left out, every section that is no sprite.
  std::vector<std::string> faults;
};

// Reads ASSETS_DIR/sprites.ini and the frame-0 SVG of every sprite the screens draw. Missing
// files and faults are listed, not fatal (the spare overlay names need no art).
ArtDescription read_art(const std::string& assets_dir);

// "#RRGGBB".
bool is_colour(std::string_view text);

// How many frames the art gives a sprite: four for the animated icon, three for the theme
// button, two for the settings' choice buttons (0 marked, 1 unmarked), one for the rest.
int frame_count(std::string_view sprite);

// The drawn size from an SVG's root element (width and height in plain units or px).
std::optional<std::pair<double, double>> svg_size(std::string_view svg);

}  // namespace korvana::common
