/*
 * Holds each gap back until another character arrives, so blanks at either end of the text vanish.
 */
#include "core/spoken_text.h"

namespace korvana::core {

std::string one_line(std::string_view text) {
  std::string out;
  bool gap = false;
  for (char c : text) {
    if (c == ' ' || c == '\r' || c == '\n') {
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    out += c;
  }
  return out;
}

}  // namespace korvana::core
