/*
 * Builds what the overlays share: text split at its breaks and wrapped to a width, then buttons
 * and lines of text appended to a scene.
 */
#include "common/overlay_scene.h"

namespace korvana::overlay {
namespace {

constexpr double kButtonRadius = 18;

}  // namespace

// The views point into text, which must outlive them. Empty text gives one empty line, and
// "a\r\nb\n" gives a, b and an empty line.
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

std::vector<std::string> wrap_words(const TextMeasure& measure, std::string_view text, double size,
                                    Weight weight, double max_width) {
  std::vector<std::string> lines;
  for (std::string_view hard : split_lines(text)) {
    std::string line;
    std::size_t i = 0;
    // Runs of spaces yield empty words and collapse to one space; a hard line without words
    // becomes one empty line.
    while (i <= hard.size()) {
      std::size_t space = hard.find(' ', i);
      if (space == std::string_view::npos) space = hard.size();
      std::string_view word = hard.substr(i, space - i);
      i = space + 1;
      if (word.empty()) continue;
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // A word moves to the next line only if this one already holds something, so a word wider
      // than max_width stands alone and uncut.
      if (!line.empty() && measure.width(candidate, size, weight) > max_width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
    }
    lines.push_back(line);
  }
  return lines;
}

void add_lines(Scene& scene, const std::vector<std::string>& lines, double x, double y,
               double size, double leading, Weight weight, Shade shade) {
  for (const std::string& line : lines) {
    // A blank line draws nothing but still moves y down.
    if (!line.empty()) scene.push_back(SceneText{line, x, y, size, weight, shade});
    y += leading;
  }
}

}  // namespace korvana::overlay
