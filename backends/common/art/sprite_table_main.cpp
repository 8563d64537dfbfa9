// Writes what the backends take from the art when the app is built, from the one reader of it
// (common/art/sprite_art.h):
// - TABLE.cpp: each sprite's drawn size and where its button's words go, the table of
//   common/canvas/sprite_sizes.h, sorted by name; sprites without art are left out;
// - COLOURS.json: the web page's colours, { theme: { background, text, white, accent, focus },
//   dark: the same and art, the art's swaps "#FROM>#TO ...", labels: { sprite name:
//   { label_colour, label_colour_dark } } }, each only where the art gives it.
//
//   korvana_sprite_table ASSETS_DIR TABLE.cpp COLOURS.json

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/art/sprite_art.h"
#include "storage/ini_document.h"

namespace {

using korvana::common::ArtDescription;
using korvana::common::SpriteDescription;
using korvana::common::ThemeColours;
using korvana::storage::format_number;

std::string sizes_table(const ArtDescription& art) {
  std::vector<const SpriteDescription*> drawn;
  for (const SpriteDescription& s : art.sprites) {
    if (s.width > 0 && s.height > 0) drawn.push_back(&s);
  }
  std::sort(drawn.begin(), drawn.end(), [](auto* a, auto* b) { return a->name < b->name; });
  std::string out =
      "// Generated from assets/sprites.ini and assets/sprites by korvana_sprite_table; do not edit.\n"
      "#include \"common/canvas/sprite_sizes.h\"\n\nnamespace korvana::common {\nnamespace {\n\n"
      "constexpr SpriteSize kSizes[] = {\n";
  for (const SpriteDescription* s : drawn) {
    const bool words = s->label_size.has_value();
    out += "    {\"" + std::string(s->name) + "\", " + format_number(s->width) + ", " +
           format_number(s->height) + ", " + format_number(words ? *s->label_size : 0) + ", " +
           format_number(words ? s->label_start : 0) + ", " + format_number(words ? s->label_end : 0) +
           "},\n";
  }
  out += "};\n\n}  // namespace\n\nconst std::span<const SpriteSize> kSpriteSizes{kSizes};\n\n"
         "}  // namespace korvana::common\n";
  return out;
}

nlohmann::json colours(const ThemeColours& theme) {
  nlohmann::json out = nlohmann::json::object();
  for (auto [key, value] : {std::pair{"background", &theme.background}, std::pair{"text", &theme.text},
                            std::pair{"white", &theme.white}, std::pair{"accent", &theme.accent},
                            std::pair{"focus", &theme.focus}}) {
    if (*value) out[key] = **value;
  }
  std::string swaps;
  for (const auto& [from, to] : theme.art) swaps += (swaps.empty() ? "" : " ") + from + ">" + to;
  if (!swaps.empty()) out["art"] = swaps;
  return out;
}

std::string page_colours(const ArtDescription& art) {
  nlohmann::json labels = nlohmann::json::object();
  for (const SpriteDescription& s : art.sprites) {
    nlohmann::json label = nlohmann::json::object();
    if (s.label_colour) label["label_colour"] = *s.label_colour;
    if (s.label_colour_dark) label["label_colour_dark"] = *s.label_colour_dark;
    if (!label.empty()) labels[std::string(s.name)] = std::move(label);
  }
  return nlohmann::json{{"theme", colours(art.light)}, {"dark", colours(art.dark)}, {"labels", labels}}
             .dump() + "\n";
}

bool write(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (file) return true;
  std::fprintf(stderr, "korvana_sprite_table: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: korvana_sprite_table ASSETS_DIR TABLE.cpp COLOURS.json\n");
    return 2;
  }
  const ArtDescription art = korvana::common::read_art(argv[1]);
  return write(argv[2], sizes_table(art)) && write(argv[3], page_colours(art)) ? 0 : 1;
}
