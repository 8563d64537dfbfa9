/*
 * Copies the stretches between escaped bytes as whole runs, so a text without special bytes is
 * appended in one piece between its quotes.
 */
#include "storage/quoted_text.h"

namespace korvana::storage {

void append_quoted(std::string& out, std::string_view text, ControlEscape style) {
  const char* digits = style == ControlEscape::Hex ? "0123456789ABCDEF" : "0123456789abcdef";
  out += '"';
  std::size_t plain = 0;  // start of the run of bytes not yet appended, which need no escape
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Unsigned, because where char is signed the UTF-8 bytes from 0x80 up would compare as below
    // 0x20 and be escaped.
    const auto u = static_cast<unsigned char>(c);
    if (c != '"' && c != '\\' && u >= 0x20 && u != 0x7F) continue;
    out.append(text, plain, i - plain);
    plain = i + 1;
    out += '\\';
    switch (c) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '\r': out += 'r'; break;
      case '\n': out += 'n'; break;
      case '\t': out += 't'; break;
      default:
        out += style == ControlEscape::Hex ? "x" : "u00";
        out += digits[u >> 4];
        out += digits[u & 0xF];
    }
  }
  out.append(text, plain);
  out += '"';
}

}  // namespace korvana::storage
