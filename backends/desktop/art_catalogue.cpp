/*
 * Turns the description of the art into what the desktop draws from: two themes and a list of
 * sprites looked up by name. The description is read once by load, which converts colour texts to
 * numbers and keeps the built-in values where none is given. A theme's colour swaps can then be
 * applied to SVG text by themed_svg, which recognises colours with the same parse_colour that load
 * uses. The remaining functions find the assets folder and tell which files are absent.
 */
#include "desktop/art_catalogue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "common/art/sprite_art.h"
#include "core/button_words.h"

namespace korvana::desktop {
namespace {

// True for a folder as well as a file, which find_assets_dir needs for "sprites". Any failure of
// stat counts as absent.
bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string program_dir() {
  char buf[4096];
  // readlink does not end the text with a zero, so the string below is built from the returned
  // length. On failure the current folder stands in.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

}  // namespace

std::optional<Rgb> parse_colour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
  // The parse stops at the first character that is not a hex digit: "#12G456" ends after "12" and
  // is refused, so all six must be digits.
  if (ec != std::errc() || end != text.data() + 7) return std::nullopt;
  // "#0B7A6E" is 0x0B7A6E: shifted by 16 it gives 0x0B, shifted by 8 it gives 0x0B7A, cut to 0x7A,
  // and unshifted it is cut to 0x6E.
  return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
             static_cast<std::uint8_t>(value)};
}

std::string themed_svg(std::string_view svg, const std::vector<ColourSwap>& swaps) {
  std::string out(svg);
  // A replacement is as long as what it replaces, so positions stay valid. The search resumes
  // after the '#', so a colour already swapped is not swapped again, even if its new value is also
  // a `from`.
  for (std::size_t at = out.find('#'); at != std::string::npos; at = out.find('#', at + 1)) {
    const auto colour = parse_colour(std::string_view(out).substr(at, 7));
    // A '#' that starts no colour, such as a reference to an id like "#shape", is left alone.
    if (!colour) continue;
    auto swap = std::find_if(swaps.begin(), swaps.end(),
                             [&](const ColourSwap& s) { return s.from == *colour; });
    if (swap == swaps.end()) continue;
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::uint8_t parts[] = {swap->to.r, swap->to.g, swap->to.b};
    for (int i = 0; i < 3; ++i) {
      // Each part becomes two digits: a green of 0x7A (i = 1) puts '7' at at + 3 and 'A' at at +
      // 4.
      out[at + 1 + 2 * i] = kHex[parts[i] >> 4];
      out[at + 2 + 2 * i] = kHex[parts[i] & 15];
    }
  }
  return out;
}

ArtCatalogue::Loaded ArtCatalogue::load(const std::string& assets_dir) {
  common::ArtDescription art = common::read_art(assets_dir);
  Loaded out;
  out.missing = std::move(art.missing);
  // The reader gives only colours of the form parse_colour reads.
  auto colour = [](const std::optional<std::string>& text, Rgb& into) {
    // An absent colour leaves the default in place, so `into` must already hold a usable value.
    if (text) into = *parse_colour(*text);
  };
  for (auto [given, theme] : {std::pair{&art.light, &out.catalogue.light_},
                               std::pair{&art.dark, &out.catalogue.dark_}}) {
    colour(given->background, theme->background);
    colour(given->text, theme->text);
    colour(given->white, theme->white);
    colour(given->accent, theme->accent);
    colour(given->focus, theme->focus);
    for (const auto& [from, to] : given->art) theme->art.push_back({*parse_colour(from), *parse_colour(to)});
  }
  for (common::SpriteDescription& sprite : art.sprites) {
    SpriteArt drawn;
    drawn.name = sprite.name;
    drawn.frame_files = std::move(sprite.frame_files);
    drawn.width = sprite.width;
    drawn.height = sprite.height;
    drawn.label = std::string(core::button_words(sprite.name));
    colour(sprite.label_colour, drawn.label_colour);
    // The dark colour starts as the light one, so a sprite that gives one label colour uses it in
    // both tones. This must come between the two colour calls.
    drawn.label_colour_dark = drawn.label_colour;
    colour(sprite.label_colour_dark, drawn.label_colour_dark);
    if (sprite.label_size) drawn.label_size = *sprite.label_size;
    out.catalogue.sprites_.push_back(std::move(drawn));
  }
  return out;
}

// The pointer leads into the catalogue's own list, so it must not outlive the catalogue. Null
// means no sprite has that name.
const SpriteArt* ArtCatalogue::find(std::string_view name) const {
  auto it = std::find_if(sprites_.begin(), sprites_.end(),
                         [&](const SpriteArt& s) { return s.name == name; });
  return it == sprites_.end() ? nullptr : &*it;
}

std::string find_assets_dir(const std::optional<std::string>& chosen) {
  if (chosen) return *chosen;
  const std::string dir = program_dir();
  for (const std::string& candidate : {dir + "/assets", dir + "/../share/korvana/assets"}) {
    // Either the description or the sprites folder is enough to accept a candidate. The fallback
    // below is returned without this test.
    if (exists(candidate + "/sprites.ini") || exists(candidate + "/sprites")) return candidate;
  }
  return KORVANA_SOURCE_ASSETS;
}

std::vector<std::string> missing_files(const std::vector<std::string>& files) {
  std::vector<std::string> out;
  for (const std::string& f : files) {
    if (!exists(f)) out.push_back(f);
  }
  return out;
}

}  // namespace korvana::desktop
