/*
 * Writes text as a quoted literal with escapes, and numbers in the save file's form, so that a
 * value prints on one line.
 */
#include "common/printed_values.h"

#include <cstdio>

#include "platform/ini_document.h"

namespace korvana::common {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

// The save file's number form, with -0 printed as 0.
std::string number(double value) { return value == 0 ? "0" : platform::format_number(value); }

}  // namespace korvana::common
