/*
 * Gathers everything the backends need from an assets folder into one ArtDescription. read_art
 * takes colours and label settings from sprites.ini, checks which frame files exist and reads each
 * sprite's size from its frame-0 SVG. Values go through small parsers that return nothing when the
 * form is wrong; the callers then add a line to one shared list of faults and carry on, so a
 * single bad value costs only itself. Files that are not there go to a separate list.
 */
#include "common/art/sprite_art.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>

#include "core/sprites.h"
#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "storage/posix_file_system.h"

namespace korvana::common {
namespace {

// Names the backends may use for overlays of their own; no art is required for them.
constexpr std::string_view kSpareNames[] = {"spr_ad_banner", "spr_dialog", "spr_keypad",
                                            "spr_message"};

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// A length in plain units or px, above 0.
std::optional<double> leading_number(std::string_view s) {
  // The unit goes before the parse, so "24px" and "24" both give 24. Zero, negative and non-finite
  // lengths count as no length.
  if (s.ends_with("px")) s.remove_suffix(2);
  const auto v = storage::parse_number(s);
  if (!v || !std::isfinite(*v) || !(*v > 0)) return std::nullopt;
  return v;
}

// The value of attribute `name` in the tag `tag`, matched as a whole attribute name.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  // A hit counts only after white space, so a search for "width" passes over the one inside
  // "stroke-width" and goes on from the next character. A longer name such as "widths" fails at
  // the test for '='.
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    std::size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const char quote = tag[p];
    std::size_t close = tag.find(quote, p + 1);
    // Without a closing quote the value has no end, so the search stops here instead of trying
    // later hits.
    if (close == std::string_view::npos) return std::nullopt;
    return tag.substr(p + 1, close - p - 1);
  }
  return std::nullopt;
}

// "FROM TO", two numbers rising.
std::optional<std::pair<double, double>> span_of(std::string_view text) {
  // The first space divides the text: "10 90" gives 10 and 90. "90 10" and "10 10" are refused,
  // since the start must lie below the end.
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto from = storage::parse_number(text.substr(0, space));
  const auto to = storage::parse_number(text.substr(space + 1));
  if (!from || !to || !std::isfinite(*from) || !std::isfinite(*to) || !(*from < *to)) return std::nullopt;
  return std::pair{*from, *to};
}

// What the file gets wrong, one line each: "sprites.ini: [SECTION] KEY is not WHAT".
void fault(std::vector<std::string>& faults, std::string_view section, std::string_view key,
           std::string_view what) {
  faults.push_back("sprites.ini: [" + std::string(section) + "] " + std::string(key) + " is not " +
                   std::string(what));
}

// The colour at `key`; nothing, and a fault when the file gives something else.
std::optional<std::string> colour_at(const storage::IniFile& ini, std::string_view section,
                                     std::string_view key, std::vector<std::string>& faults) {
  // An absent key is no fault. Only a value that is present and malformed is reported, though the
  // caller gets nothing in both cases.
  const auto text = ini.text(section, key);
  if (!text) return std::nullopt;
  if (!is_colour(*text)) {
    fault(faults, section, key, "#RRGGBB");
    return std::nullopt;
  }
  return std::string(*text);
}

ThemeColours theme_of(const storage::IniFile& ini, std::string_view section,
                      std::vector<std::string>& faults) {
  auto colour = [&](std::string_view key) { return colour_at(ini, section, key, faults); };
  // The calls must follow the order of the fields in ThemeColours: all five have the same type, so
  // a swapped pair would still compile. The order is also that of the fault lines.
  ThemeColours theme{colour("background"), colour("text"), colour("white"), colour("accent"),
                     colour("focus"), {}};
  // "#FROM>#TO" pairs separated by spaces; a pair of another form is left out.
  std::string_view swaps = ini.text(section, "art").value_or("");
  // Each round cuts one pair off the front. Doubled spaces give an empty pair, which is skipped
  // without a fault.
  while (!swaps.empty()) {
    const std::size_t space = swaps.find(' ');
    const std::string_view pair = swaps.substr(0, space);
    swaps = space == std::string_view::npos ? std::string_view() : swaps.substr(space + 1);
    // A pair is 7 characters, '>' and 7 more, 15 in all, with the '>' at index 7. The size is
    // tested first, which keeps the index and both cuts within the text.
    if (pair.size() == 15 && pair[7] == '>' && is_colour(pair.substr(0, 7)) && is_colour(pair.substr(8))) {
      theme.art.emplace_back(std::string(pair.substr(0, 7)), std::string(pair.substr(8)));
    } else if (!pair.empty()) {
      fault(faults, section, "art", "pairs #RRGGBB>#RRGGBB: \"" + std::string(pair) + "\"");
    }
  }
  return theme;
}

}  // namespace

// The length is tested before the first character is read, so empty text is simply no colour. Hex
// digits may be of either case.
bool is_colour(std::string_view text) {
  return text.size() == 7 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// read_art looks for exactly this many files. A name not listed here gets 1, so a sprite with more
// art needs an entry or its further frames are never looked for.
int frame_count(std::string_view sprite) {
  if (sprite == "spr_icon") return core::kIconFrames;
  if (sprite == "spr_theme") return core::kThemeFrames;
  constexpr std::string_view kChoices[] = {"spr_easy", "spr_normal", "spr_hard", "spr_1",
                                           "spr_2",    "spr_3",      "spr_4",    "spr_5",
                                           "spr_6",    "spr_7",      "spr_8"};
  return std::find(std::begin(kChoices), std::end(kChoices), sprite) != std::end(kChoices) ? 2 : 1;
}

// A plain text search, not an XML parse: only the first "<svg" tag is looked at, so the width of
// an inner shape is never taken for the drawing's. Both lengths must be good, or there is no size
// at all.
std::optional<std::pair<double, double>> svg_size(std::string_view svg) {
  std::size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  std::size_t close = svg.find('>', open);
  std::string_view tag = svg.substr(open, close == std::string_view::npos ? close : close - open);
  auto w = attribute(tag, "width");
  auto h = attribute(tag, "height");
  auto wn = w ? leading_number(*w) : std::nullopt;
  auto hn = h ? leading_number(*h) : std::nullopt;
  if (!wn || !hn) return std::nullopt;
  return std::pair{*wn, *hn};
}

ArtDescription read_art(const std::string& assets_dir) {
  ArtDescription out;
  platform::FileSystem& fs = storage::posix_file_system();
  const std::string ini_path = assets_dir + "/sprites.ini";
  // A missing sprites.ini is only noted; the sprites are still gone through, so their sizes and
  // missing frames are known all the same.
  if (!exists(ini_path)) out.missing.push_back(ini_path);
  storage::IniFile ini(fs, ini_path);
  ini.open();
  out.light = theme_of(ini, "theme", out.faults);
  out.dark = theme_of(ini, "theme.dark", out.faults);
  std::vector<std::string> unknown;
  // The visit is made for each key, so a wrong section with three keys comes up three times; the
  // search in `unknown` keeps its line single.
  ini.document().for_each_key([&](std::string_view section, std::string_view, auto) {
    const bool known = section == "theme" || section == "theme.dark" ||
                       std::find(core::kSpriteNames.begin(), core::kSpriteNames.end(), section) !=
                           core::kSpriteNames.end();
    const std::string line = "sprites.ini: [" + std::string(section) + "] is no sprite";
    if (!known && std::find(unknown.begin(), unknown.end(), line) == unknown.end()) unknown.push_back(line);
  });
  out.faults.insert(out.faults.end(), unknown.begin(), unknown.end());

  for (std::string_view name : core::kSpriteNames) {
    const bool spare = std::find(std::begin(kSpareNames), std::end(kSpareNames), name) !=
                       std::end(kSpareNames);
    SpriteDescription sprite;
    sprite.name = name;
    for (int k = 0; k < frame_count(name); ++k) {
      std::string path = assets_dir + "/sprites/" + std::string(name);
      // Frame 0 has no number in its name: frames 0, 1 and 2 of spr_theme are spr_theme.svg,
      // spr_theme.1.svg and spr_theme.2.svg.
      if (k > 0) path += '.' + std::to_string(k);
      path += ".svg";
      if (exists(path)) {
        sprite.frame_files.push_back(path);
      } else {
        // The empty entry holds the place, so that the index in frame_files stays the frame's
        // number.
        sprite.frame_files.emplace_back();
        if (!spare) out.missing.push_back(path);
      }
    }
    std::string svg;
    if (!sprite.frame_files[0].empty() && fs.read_file(sprite.frame_files[0], svg).is_ok()) {
      // Width and height are set together or both stay 0, which stands for an unknown size.
      if (auto size = svg_size(svg)) std::tie(sprite.width, sprite.height) = *size;
    }
    sprite.label_colour = colour_at(ini, name, "label_colour", out.faults);
    sprite.label_colour_dark = colour_at(ini, name, "label_colour_dark", out.faults);
    // The text is asked for first to tell an absent key, which is fine, from one whose value is no
    // number or out of range. 8 and 200 themselves are accepted.
    if (ini.text(name, "label_size")) {
      const auto size = ini.number(name, "label_size");
      if (size && *size >= 8 && *size <= 200) {
        sprite.label_size = *size;
      } else {
        fault(out.faults, name, "label_size", "a size from 8 to 200");
      }
    }
    const auto given_span = ini.text(name, "label_span");
    const auto span = span_of(given_span.value_or(""));
    if (given_span && !span) fault(out.faults, name, "label_span", "FROM TO, two numbers rising");
    // Must come after the size is read. A sprite 200 wide and 60 high without a span gets 30 to
    // 170; one of unknown size gets 0 to 0.
    sprite.label_start = span ? span->first : sprite.height / 2;
    sprite.label_end = span ? span->second : sprite.width - sprite.height / 2;
    out.sprites.push_back(std::move(sprite));
  }
  return out;
}

}  // namespace korvana::common
