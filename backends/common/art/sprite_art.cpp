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
  if (s.ends_with("px")) s.remove_suffix(2);
  const auto v = storage::parse_number(s);
  if (!v || !std::isfinite(*v) || !(*v > 0)) return std::nullopt;
  return v;
}

// The value of attribute `name` in the tag `tag`, matched as a whole attribute name.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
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
    if (close == std::string_view::npos) return std::nullopt;
    return tag.substr(p + 1, close - p - 1);
  }
  return std::nullopt;
}

// "FROM TO", two numbers rising.
std::optional<std::pair<double, double>> span_of(std::string_view text) {
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto from = storage::parse_number(text.substr(0, space));
  const auto to = storage::parse_number(text.substr(space + 1));
  if (!from || !to || !std::isfinite(*from) || !std::isfinite(*to) || !(*from < *to)) return std::nullopt;
  return std::pair{*from, *to};
}

ThemeColours theme_of(const storage::IniFile& ini, std::string_view section) {
  auto colour = [&](std::string_view key) -> std::optional<std::string> {
    const auto text = ini.text(section, key);
    if (!text || !is_colour(*text)) return std::nullopt;
    return std::string(*text);
  };
  ThemeColours theme{colour("background"), colour("text"), colour("white"), colour("accent"),
                     colour("focus"), {}};
  // "#FROM>#TO" pairs separated by spaces; a pair of another form is left out.
  std::string_view swaps = ini.text(section, "art").value_or("");
  while (!swaps.empty()) {
    const std::size_t space = swaps.find(' ');
    const std::string_view pair = swaps.substr(0, space);
    swaps = space == std::string_view::npos ? std::string_view() : swaps.substr(space + 1);
    if (pair.size() == 15 && pair[7] == '>' && is_colour(pair.substr(0, 7)) && is_colour(pair.substr(8))) {
      theme.art.emplace_back(std::string(pair.substr(0, 7)), std::string(pair.substr(8)));
    }
  }
  return theme;
}

}  // namespace

bool is_colour(std::string_view text) {
  return text.size() == 7 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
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
  if (!exists(ini_path)) out.missing.push_back(ini_path);
  storage::IniFile ini(fs, ini_path);
  ini.open();
  out.light = theme_of(ini, "theme");
  out.dark = theme_of(ini, "theme.dark");

  for (std::string_view name : core::kSpriteNames) {
    const bool spare = std::find(std::begin(kSpareNames), std::end(kSpareNames), name) !=
                       std::end(kSpareNames);
    SpriteDescription sprite;
    sprite.name = name;
    for (int k = 0; k < frame_count(name); ++k) {
      std::string path = assets_dir + "/sprites/" + std::string(name);
      if (k > 0) path += '.' + std::to_string(k);
      path += ".svg";
      if (exists(path)) {
        sprite.frame_files.push_back(path);
      } else {
        sprite.frame_files.emplace_back();
        if (!spare) out.missing.push_back(path);
      }
    }
    std::string svg;
    if (!sprite.frame_files[0].empty() && fs.read_file(sprite.frame_files[0], svg).is_ok()) {
      if (auto size = svg_size(svg)) std::tie(sprite.width, sprite.height) = *size;
    }
    for (auto [key, into] : {std::pair{"label_colour", &sprite.label_colour},
                             std::pair{"label_colour_dark", &sprite.label_colour_dark}}) {
      if (auto text = ini.text(name, key); text && is_colour(*text)) *into = std::string(*text);
    }
    if (auto size = ini.number(name, "label_size"); size && *size >= 8 && *size <= 200) {
      sprite.label_size = *size;
    }
    const auto span = span_of(ini.text(name, "label_span").value_or(""));
    sprite.label_start = span ? span->first : sprite.height / 2;
    sprite.label_end = span ? span->second : sprite.width - sprite.height / 2;
    out.sprites.push_back(std::move(sprite));
  }
  return out;
}

}  // namespace korvana::common
