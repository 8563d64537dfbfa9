/*
 * Builds the catalogue of sprites and theme colours from the assets folder, keeping a built-in
 * default wherever a value is absent or unreadable. load reads the ini file for both themes first,
 * then walks the app's sprite names, noting each frame's file, the size found in frame 0 and the
 * look of the label. Files that are not there are collected in a list instead of ending the load.
 * The small parsers for colours, numbers and SVG attributes return nothing on malformed input, and
 * load depends on that to leave defaults alone. themed_svg applies the colour swaps gathered here
 * to an SVG's text.
 */
#include "desktop/art_catalogue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tuple>

#include "core/button_words.h"
#include "core/sprites.h"
#include "platform/file_system.h"
#include "storage/ini_file.h"
#include "storage/posix_file_system.h"

namespace korvana::desktop {
namespace {

// Names the backends may use for overlays of their own; no art is required for them.
constexpr std::string_view kSpareNames[] = {"spr_ad_banner", "spr_dialog", "spr_keypad",
                                            "spr_message"};

// True for a folder as well as a file; find_assets_dir needs that for its test of the sprites
// folder.
bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Takes a positive number with nothing or px after it: "120" and "120px" pass, while "120%", "0"
// and "-5" give nothing.
std::optional<double> leading_number(std::string_view s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || !(v > 0)) return std::nullopt;
  std::string_view unit = s.substr(static_cast<std::size_t>(end - s.data()));
  if (!unit.empty() && unit != "px") return std::nullopt;
  return v;
}

// The value of attribute `name` in the tag `tag`, matched as a whole attribute name.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A hit inside a longer name is passed over: looking for width in stroke-width="2" finds it
    // after a hyphen, not a space, so the search goes on.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    std::size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const char quote = tag[p];
    std::size_t close = tag.find(quote, p + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return tag.substr(p + 1, close - p - 1);
  }
  return std::nullopt;
}

std::string program_dir() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  // readlink does not end the path with a zero byte, so the string is built from the returned
  // length.
  std::string path(buf, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

}  // namespace

std::optional<Rgb> parse_colour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
  // from_chars stops at the first character that is not a hex digit, so "#12G456" ends early and
  // is refused.
  if (ec != std::errc() || end != text.data() + 7) return std::nullopt;
  return Rgb{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
             static_cast<std::uint8_t>(value)};
}

std::string themed_svg(std::string_view svg, const std::vector<ColourSwap>& swaps) {
  std::string out(svg);
  // A replacement has the length of what it replaces, so positions stay valid while the text
  // changes. The search moves on past each '#', so a colour is swapped at most once: with A to B
  // and B to C, an A becomes B and stays B.
  for (std::size_t at = out.find('#'); at != std::string::npos; at = out.find('#', at + 1)) {
    const auto colour = parse_colour(std::string_view(out).substr(at, 7));
    if (!colour) continue;
    // Colours are compared as numbers, so "#0b7a6e" in the SVG matches a swap written "#0B7A6E".
    auto swap = std::find_if(swaps.begin(), swaps.end(),
                             [&](const ColourSwap& s) { return s.from == *colour; });
    if (swap == swaps.end()) continue;
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::uint8_t parts[] = {swap->to.r, swap->to.g, swap->to.b};
    for (int i = 0; i < 3; ++i) {
      out[at + 1 + 2 * i] = kHex[parts[i] >> 4];
      out[at + 2 + 2 * i] = kHex[parts[i] & 15];
    }
  }
  return out;
}

int frame_count(std::string_view sprite) {
  if (sprite == "spr_icon") return core::kIconFrames;
  if (sprite == "spr_theme") return core::kThemeFrames;
  constexpr std::string_view kChoices[] = {"spr_easy", "spr_normal", "spr_hard", "spr_1",
                                           "spr_2",    "spr_3",      "spr_4",    "spr_5",
                                           "spr_6",    "spr_7",      "spr_8"};
  return std::find(std::begin(kChoices), std::end(kChoices), sprite) != std::end(kChoices) ? 2 : 1;
}

std::optional<std::pair<double, double>> svg_size(std::string_view svg) {
  std::size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  std::size_t close = svg.find('>', open);
  // Only the root's own tag is searched, up to its first '>', so that a child element's width is
  // not taken for the drawing's.
  std::string_view tag = svg.substr(open, close == std::string_view::npos ? close : close - open);
  auto w = attribute(tag, "width");
  auto h = attribute(tag, "height");
  auto wn = w ? leading_number(*w) : std::nullopt;
  auto hn = h ? leading_number(*h) : std::nullopt;
  if (!wn || !hn) return std::nullopt;
  return std::pair{*wn, *hn};
}

ArtCatalogue::Loaded ArtCatalogue::load(const std::string& assets_dir) {
  Loaded out;
  platform::FileSystem& fs = storage::posix_file_system();
  const std::string ini_path = assets_dir + "/sprites.ini";
  if (!exists(ini_path)) out.missing.push_back(ini_path);
  storage::IniFile ini(fs, ini_path);
  ini.open();
  auto colour = [&](std::string_view section, std::string_view key, Rgb& into) {
    if (auto t = ini.text(section, key)) {
      // A key that is absent or does not parse leaves the colour that was there before.
      if (auto c = parse_colour(*t)) into = *c;
    }
  };
  for (auto [section, theme] : {std::pair{"theme", &out.catalogue.light_},
                                 std::pair{"theme.dark", &out.catalogue.dark_}}) {
    colour(section, "background", theme->background);
    colour(section, "text", theme->text);
    colour(section, "white", theme->white);
    colour(section, "accent", theme->accent);
    colour(section, "focus", theme->focus);
    // "#FROM>#TO" pairs separated by spaces.
    std::string_view swaps = ini.text(section, "art").value_or("");
    // A pair takes 7 + 1 + 7 = 15 characters, so the next search starts just behind it.
    for (std::size_t at = swaps.find('#'); at != std::string_view::npos;
         at = swaps.find('#', at + 15)) {
      const auto from = parse_colour(swaps.substr(at, 7));
      const auto to = parse_colour(swaps.substr(at + 8, 7));
      if (from && to && swaps.substr(at + 7, 1) == ">") theme->art.push_back({*from, *to});
    }
  }

  for (std::string_view name : core::kSpriteNames) {
    const bool spare = std::find(std::begin(kSpareNames), std::end(kSpareNames), name) !=
                       std::end(kSpareNames);
    SpriteArt art;
    art.name = name;
    for (int k = 0; k < frame_count(name); ++k) {
      std::string path = assets_dir + "/sprites/" + art.name;
      if (k > 0) path += '.' + std::to_string(k);
      path += ".svg";
      if (exists(path)) {
        art.frame_files.push_back(path);
      } else {
        // The empty entry holds the place, so that an index into frame_files is still the frame's
        // number.
        art.frame_files.emplace_back();
        if (!spare) out.missing.push_back(path);
      }
    }
    std::string svg;
    if (!art.frame_files[0].empty() && fs.read_file(art.frame_files[0], svg).is_ok()) {
      if (auto size = svg_size(svg)) std::tie(art.width, art.height) = *size;
    }
    art.label = std::string(core::button_words(name));
    colour(name, "label_colour", art.label_colour);
    // The dark label colour starts as the light one just read, so this copy has to stand between
    // the two reads: a sprite with only label_colour uses it in both tones.
    art.label_colour_dark = art.label_colour;
    colour(name, "label_colour_dark", art.label_colour_dark);
    // A size outside 8 to 200 is ignored and the default of 34 stays.
    if (auto size = ini.number(name, "label_size"); size && *size >= 8 && *size <= 200) {
      art.label_size = *size;
    }
    out.catalogue.sprites_.push_back(std::move(art));
  }
  return out;
}

const SpriteArt* ArtCatalogue::find(std::string_view name) const {
  auto it = std::find_if(sprites_.begin(), sprites_.end(),
                         [&](const SpriteArt& s) { return s.name == name; });
  // The pointer leads into sprites_, so it must not outlive the catalogue's elements.
  return it == sprites_.end() ? nullptr : &*it;
}

std::string find_assets_dir(const std::optional<std::string>& chosen) {
  // A folder chosen by the user is returned without a look at the disk; load then lists what is
  // missing from it.
  if (chosen) return *chosen;
  const std::string dir = program_dir();
  for (const std::string& candidate : {dir + "/assets", dir + "/../share/korvana/assets"}) {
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
