/*
 * Cuts a line into views without copying, so a ScriptLine is valid only as long as the text it was
 * split from.
 */
#include "common/script/script_line.h"

namespace korvana::common {
namespace {

std::string_view trim(std::string_view s) {
  auto first = s.find_first_not_of(" \t\r");
  // A text of blanks alone has no first character to cut from.
  if (first == std::string_view::npos) return {};
  auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

}  // namespace

std::optional<ScriptLine> split_script_line(std::string_view raw) {
  std::string_view line = trim(raw);
  if (line.empty() || line.front() == '#') return std::nullopt;
  std::vector<std::string_view> w = words(line);
  // The trimmed line is not empty and starts with a non-blank, so there is a first word.
  ScriptLine out{w.front(), {w.begin() + 1, w.end()}, {}};
  // Keeps inner spacing: "say a  b" gives the args "a" and "b" but the rest "a  b".
  out.rest = trim(line.substr(out.verb.size()));
  return out;
}

}  // namespace korvana::common
