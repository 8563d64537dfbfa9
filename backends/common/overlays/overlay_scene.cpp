#include "common/overlays/overlay_scene.h"

#include <algorithm>
#include <cctype>

#include "common/canvas/text_fit.h"

namespace korvana::overlay {
namespace {

constexpr double kButtonRadius = 18;
// A tag's word keeps this much room to each side of its box.
constexpr double kTagPadding = 12;

// A path's or a file name's separators: a word too wide for its line is broken after one of
// them, or before a full stop (the file name's extension).
bool is_separator(char c) { return c == '/' || c == '\\' || c == '-' || c == '_'; }
// Whether a line may be broken before s[i]: not inside a UTF-8 sequence.
bool starts_character(std::string_view s, std::size_t i) {
  return (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
}

constexpr std::string_view kNoBreakSpace = "\u00A0", kNarrowNoBreakSpace = "\u202F";

// Whether `s` from `at` on starts with punctuation that belongs to what comes before it, which
// never starts a line: ':', ',', '?', '!' and their kin.
bool clings_back(std::string_view s, std::size_t at) {
  static constexpr std::string_view kClinging = ":,;?!.)]}%";
  if (at >= s.size()) return false;
  const std::string_view rest = s.substr(at);
  return kClinging.find(rest.front()) != std::string_view::npos || rest.starts_with("\u2026") ||
         rest.starts_with("\u00BB") || rest.starts_with(kNoBreakSpace) || rest.starts_with(kNarrowNoBreakSpace);
}

// Whether `s` may be broken between s[end - 1] and s[end]: between two characters, neither
// side of a no-break space, and not before clinging punctuation.
bool may_break(std::string_view s, std::size_t end) {
  if (end < s.size() && !starts_character(s, end)) return false;
  const std::string_view before = s.substr(0, end);
  if (before.ends_with(kNoBreakSpace) || before.ends_with(kNarrowNoBreakSpace) || before.ends_with(' ')) return false;
  return !clings_back(s, end) && !(end < s.size() && s[end] == ' ');
}

// The longest start of `word` that fits max_width and ends at a separator, else the longest
// that fits and ends where it may be broken; at least one character.
std::size_t fitting_start(const TextMeasure& measure, std::string_view word, double size,
                          Weight weight, double max_width) {
  std::size_t after_separator = 0, between_characters = 0;
  for (std::size_t end = 1; end <= word.size(); ++end) {
    if (end < word.size() && !starts_character(word, end)) continue;
    if (measure.width(word.substr(0, end), size, weight) > max_width) break;
    // Before a file name's extension: a full stop after a letter or a digit, a word after it.
    const bool at_extension = end < word.size() && word[end] == '.' && std::isalnum(static_cast<unsigned char>(word[end - 1])) &&
                              end + 1 < word.size() && std::isalnum(static_cast<unsigned char>(word[end + 1]));
    if (!at_extension && !may_break(word, end)) continue;
    between_characters = end;
    if (is_separator(word[end - 1]) || at_extension) after_separator = end;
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

void add_button(Scene& scene, const Button& button, double label_size, const TextMeasure& measure) {
  scene.push_back(SceneRect{button.box, kButtonRadius, button.fill});
  const double room = button.box.x1 - button.box.x0 - 2 * kButtonRadius;
  const double height = button.box.y1 - button.box.y0 - kButtonRadius;
  const common::LabelFit label = common::fit_label(button.label, static_cast<int>(label_size), button.box.centre_x(),
                                                   button.box.centre_y(), room, height, measure);
  const std::vector<std::string_view> lines = split_lines(label.fit.lines);
  // A line's top lies 0.6 of its size above the button's middle; lines after it a leading apart.
  double y = button.box.centre_y() - static_cast<double>(lines.size() - 1) * label.fit.leading / 2 -
             label.fit.size * 0.6;
  for (const std::string_view line : lines) {
    scene.push_back(SceneText{std::string(line), button.box.centre_x(), y, label.fit.size, Weight::Bold, button.ink});
    y += label.fit.leading;
  }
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
      // A word runs to the next space after which a line may start: punctuation that clings
      // back (" ?" as French writes it with a plain space) stays with the word before it.
      std::size_t space = hard.find(' ', i);
      while (space != std::string_view::npos && clings_back(hard, hard.find_first_not_of(' ', space))) {
        space = hard.find(' ', hard.find_first_not_of(' ', space));
      }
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
