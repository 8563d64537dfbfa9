/*
 * Turns one transcript line back into an overlay event by matching fixed text from left to right.
 * What stands before the first space is skipped unchecked, then the event's opening words choose
 * the branch. Quoted text goes through unquote, which undoes the JSON escapes with the help of
 * append_utf8. A line that fits no branch, or breaks off inside one, gives nothing.
 */
#include "desktop/transcript_reader.h"

#include <charconv>

#include "headless/script.h"

namespace korvana::desktop {
namespace {

// UTF-8 of one code point.
void append_utf8(std::string& out, unsigned cp) {
  // Four hex digits reach at most 0xFFFF, so no branch goes beyond three bytes. 0xE9 takes the
  // middle one: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Empty means either no match or nothing after the prefix; the callers treat both alike.
std::string_view after(std::string_view s, std::string_view prefix) {
  return s.starts_with(prefix) ? s.substr(prefix.size()) : std::string_view{};
}

// The text of a double-quoted JSON-escaped string at the start of `q`; nothing when malformed.
std::optional<std::string> unquote(std::string_view q) {
  if (q.empty() || q.front() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < q.size(); ++i) {
    char c = q[i];
    if (c == '"') return out;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == q.size()) return std::nullopt;
    switch (q[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'u': {
        unsigned cp = 0;
        if (i + 4 >= q.size()) return std::nullopt;
        auto [end, ec] = std::from_chars(q.data() + i + 1, q.data() + i + 5, cp, 16);
        // from_chars stops at the first character that is not a hex digit, so the end check is
        // what demands all four: `00g1` stops after two and is refused.
        if (ec != std::errc() || end != q.data() + i + 5) return std::nullopt;
        append_utf8(out, cp);
        i += 4;
        break;
      }
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<OverlayEvent> read_overlay_event(std::string_view line) {
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view event = line.substr(space + 1);
  if (event == "ads banner") return AddedBanner{};
  if (auto text = after(event, "message-box "); !text.empty()) {
    if (auto t = unquote(text)) return OpenedMessageBox{*t};
    return std::nullopt;
  }
  std::string_view rest = after(event, "dialog-number id=");
  if (rest.empty()) return std::nullopt;
  int id = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
  if (ec != std::errc()) return std::nullopt;
  rest = after(rest.substr(static_cast<std::size_t>(end - rest.data())), " default=");
  const std::size_t prompt_at = rest.find(" prompt=");
  if (prompt_at == std::string_view::npos) return std::nullopt;
  auto value = headless::parse_number(rest.substr(0, prompt_at));
  // The 8 is the length of ` prompt=`, so unquote starts at the opening quote.
  auto prompt = unquote(rest.substr(prompt_at + 8));
  if (!prompt) return std::nullopt;
  return OpenedNumberDialog{id, value.value_or(0), *prompt};
}

}  // namespace korvana::desktop
