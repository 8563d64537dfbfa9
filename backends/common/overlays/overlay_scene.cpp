#include "common/overlays/overlay_scene.h"

#include <algorithm>

namespace korvana::overlay {
namespace {

constexpr double kButtonRadius = 18;
// A tag's word keeps this much room to each side of its box.
constexpr double kTagPadding = 12;

bool is_separator(char c) { return c == '/' || c == '\\'; }
// Whether a line may be broken before s[i]: not inside a UTF-8 sequence.
bool starts_character(std::string_view s, std::size_t i) {
  return (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
}

// The longest start of `word` that fits max_width and ends after a separator, else the longest
// that fits and ends between two characters; at least one character.
std::size_t fitting_start(const TextMeasure& measure, std::string_view word, double size,
                          Weight weight, double max_width) {
  std::size_t after_separator = 0, between_characters = 0;
  for (std::size_t end = 1; end <= word.size(); ++end) {
    if (end < word.size() && !starts_character(word, end)) continue;
    if (measure.width(word.substr(0, end), size, weight) > max_width) break;
    between_characters = end;
    if (is_separator(word[end - 1])) after_separator = end;
  }
  if (after_separator > 0) return after_separator;
  if (between_characters > 0) return between_characters;
  std::size_t end = 1;
  while (end < word.size() && !starts_character(word, end)) ++end;
  return end;
}

}  // namespace

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (nl == std::string_view::npos) return out;
    start = nl + 1;
  }
}

void add_button(Scene& scene, const Button& button, double label_size) {
  scene.push_back(SceneRect{button.box, kButtonRadius, button.fill});
  scene.push_back(SceneText{button.label, button.box.centre_x(),
                            button.box.centre_y() - label_size * 0.6, label_size, Weight::Bold,
                            button.ink});
}

void add_tag(Scene& scene, const Tag& tag, const TextMeasure& measure) {
  Box box = tag.least;
  box.x1 = std::max(box.x1, box.x0 + measure.width(tag.word, tag.size, Weight::Bold) + 2 * kTagPadding);
  scene.push_back(SceneRect{box, 8, tag.fill});
  scene.push_back(SceneText{tag.word, box.centre_x(), tag.top, tag.size, Weight::Bold, tag.ink});
}

std::vector<std::string> wrap_words(const TextMeasure& measure, std::string_view text, double size,
                                    Weight weight, double max_width) {
  std::vector<std::string> lines;
  for (std::string_view hard : split_lines(text)) {
    std::string line;
    std::size_t i = 0;
    while (i <= hard.size()) {
      std::size_t space = hard.find(' ', i);
      if (space == std::string_view::npos) space = hard.size();
      std::string_view word = hard.substr(i, space - i);
      i = space + 1;
      if (word.empty()) continue;
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && measure.width(candidate, size, weight) > max_width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
      // A word too wide for a line of its own is broken into parts that fit; the last part
      // starts the line that follows.
      while (measure.width(line, size, weight) > max_width) {
        const std::size_t cut = fitting_start(measure, line, size, weight, max_width);
        if (cut >= line.size()) break;
        lines.push_back(line.substr(0, cut));
        line.erase(0, cut);
      }
    }
    lines.push_back(line);
  }
  return lines;
}

void add_lines(Scene& scene, const std::vector<std::string>& lines, double x, double y,
               double size, double leading, Weight weight, Shade shade) {
  for (const std::string& line : lines) {
    if (!line.empty()) scene.push_back(SceneText{line, x, y, size, weight, shade});
    y += leading;
  }
}

}  // namespace korvana::overlay
