#pragma once
// The app's art as the desktop draws it: the themes' colours, and each sprite's frame files, drawn
// size and the colour and size of its button's words (which come from the app's table), as the
// one reader of assets/ gives them (common/art/sprite_art.h). The fonts are DejaVu Sans from the
// system.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvana::desktop {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// "#RRGGBB"; nothing otherwise.
std::optional<Rgb> parse_colour(std::string_view text);

// The two palettes the art is drawn in.
enum class Tone { Light, Dark };

// A colour of the art and its form in a theme.
struct ColourSwap {
  Rgb from, to;
};

struct Theme {
  Rgb background{0xF4, 0xF6, 0xF8};
  Rgb text{0x1C, 0x24, 0x33};
  Rgb white{0xFF, 0xFF, 0xFF};
  Rgb accent{0x0B, 0x7A, 0x6E};  // chart bars and button faces
  Rgb focus{0x1A, 0x5F, 0xB4};   // the keyboard's focus ring
  std::vector<ColourSwap> art;  // how the art's colours change in this theme
};

// The SVG with every "#RRGGBB" of `swaps` replaced by its form in the theme.
std::string themed_svg(std::string_view svg, const std::vector<ColourSwap>& swaps);

struct SpriteArt {
  std::string name;
  std::vector<std::string> frame_files;  // "" for a frame whose file is missing
  double width = 0;                      // of frame 0, canvas units; 0 when unknown
  double height = 0;
  std::string label;                     // the button's words; empty: none
  Rgb label_colour{0xFF, 0xFF, 0xFF};
  Rgb label_colour_dark{0xFF, 0xFF, 0xFF};
  double label_size = 34;
  const Rgb& label_in(Tone tone) const { return tone == Tone::Dark ? label_colour_dark : label_colour; }
};

struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class ArtCatalogue {
 public:
  struct Loaded;
  // Reads the art's description. Missing files are listed in `missing`; the catalogue is usable
  // all the same (missing sprites draw as placeholders).
  static Loaded load(const std::string& assets_dir);

  const Theme& theme(Tone tone) const { return tone == Tone::Dark ? dark_ : light_; }
  // Nothing for a name the screens never draw.
  const SpriteArt* find(std::string_view name) const;

 private:
  Theme light_;
  Theme dark_{{0x12, 0x1A, 0x1D}, {0xE4, 0xEC, 0xEA}, {0xFF, 0xFF, 0xFF}, {0x1A, 0x82, 0x76},
              {0x7F, 0xB2, 0xF0}, {}};
  std::vector<SpriteArt> sprites_;
};

struct ArtCatalogue::Loaded {
  ArtCatalogue catalogue;
  std::vector<std::string> missing;  // paths of missing files, sprites.ini first
};

// The assets folder: `chosen` when given; else the first of <program dir>/assets,
// <program dir>/../share/korvana/assets and the source tree's assets that exists.
std::string find_assets_dir(const std::optional<std::string>& chosen);

// Paths among `files` that do not exist.
std::vector<std::string> missing_files(const std::vector<std::string>& files);

}  // namespace korvana::desktop
