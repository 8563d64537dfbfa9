// Writes what the backends take from the art when the app is built, from the one reader of it
// (common/art/sprite_art.h):
// - TABLE.cpp: each sprite's drawn size and where its button's words go, the table of
//   common/canvas/sprite_sizes.h, sorted by name; sprites without art are left out;
// - COLOURS.json: the web page's colours, { theme: { background, text, white, accent, focus },
//   dark: the same and art, the art's swaps "#FROM>#TO ...", labels: { sprite name:
//   { label_colour, label_colour_dark } } }, each only where the art gives it.
// With --check it writes nothing and lists, a line each, what the art lacks or gets wrong: every
// missing frame file, every SVG file that is no sprite's frame, everything the reader left out
// of sprites.ini; the exit status is 1 when there is any (the test assets.description).
//
//   korvana_sprite_table ASSETS_DIR TABLE.cpp COLOURS.json
//   korvana_sprite_table --check ASSETS_DIR

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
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

// What --check prints.
std::vector<std::string> faults(const std::string& assets_dir, const ArtDescription& art) {
  std::vector<std::string> out;
  const std::string ini = assets_dir + "/sprites.ini";
  if (std::find(art.missing.begin(), art.missing.end(), ini) != art.missing.end()) out.push_back("missing " + ini);
  std::set<std::string> frames;
  for (const SpriteDescription& s : art.sprites) {
    for (std::size_t k = 0; k < s.frame_files.size(); ++k) {
      // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + to_string(k).
      std::string file(s.name);
      if (k > 0) file.append(".").append(std::to_string(k));
      file += ".svg";
      frames.insert(file);
      if (s.frame_files[k].empty()) out.push_back("missing sprites/" + file);
    }
  }
  std::set<std::string> unknown;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(assets_dir + "/sprites", error)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() == ".svg" && !frames.contains(file)) unknown.insert(file);
  }
  for (const std::string& file : unknown) out.push_back("unknown sprite file " + file);
  out.insert(out.end(), art.faults.begin(), art.faults.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--check") {
    const std::vector<std::string> found = faults(argv[2], korvana::common::read_art(argv[2]));
    for (const std::string& line : found) std::printf("%s\n", line.c_str());
    std::printf("%zu faults in the art's description\n", found.size());
    return found.empty() ? 0 : 1;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: korvana_sprite_table ASSETS_DIR TABLE.cpp COLOURS.json\n"
                         "       korvana_sprite_table --check ASSETS_DIR\n");
    return 2;
  }
  const ArtDescription art = korvana::common::read_art(argv[1]);
  return write(argv[2], sizes_table(art)) && write(argv[3], page_colours(art)) ? 0 : 1;
}
