#include "storage/ini_document.h"

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <system_error>

#include "storage/quoted_text.h"

namespace korvana::storage {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool is_comment_start(char c) { return c == ';' || c == '#'; }

// A control byte other than tab and CR: never part of a line the writer produces.
bool is_damage_byte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t' && c != '\r') || u == 0x7F;
}

bool has_damage_byte(std::string_view s) {
  for (const char c : s) {
    if (is_damage_byte(c)) return true;
  }
  return false;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The name of a "[name]" line (trimmed), which a comment may follow; nothing for another line.
std::optional<std::string_view> header_name(std::string_view line) {
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view rest = trim(line.substr(close + 1));
  if (!rest.empty() && !is_comment_start(rest.front())) return std::nullopt;
  return trim(line.substr(1, close - 1));
}

// The text of a quoted value `v` (which starts with '"'); nothing when there is no closing
// quote or something other than a comment follows it.
std::optional<std::string> unquote(std::string_view v) {
  std::string out;
  out.reserve(v.size());
  std::size_t i = 1;
  while (i < v.size()) {
    const char c = v[i];
    if (c == '"') {
      const std::string_view rest = trim(v.substr(i + 1));
      if (!rest.empty() && !is_comment_start(rest.front())) return std::nullopt;
      return out;
    }
    if (c == '\\' && i + 1 < v.size()) {
      const char e = v[i + 1];
      char decoded = 0;
      bool known = true;
      switch (e) {
        case '"': decoded = '"'; break;
        case '\\': decoded = '\\'; break;
        case 'r': decoded = '\r'; break;
        case 'n': decoded = '\n'; break;
        case 't': decoded = '\t'; break;
        case 'x': {
          const int hi = i + 3 < v.size() ? hex_digit(v[i + 2]) : -1;
          const int lo = hi >= 0 ? hex_digit(v[i + 3]) : -1;
          if (lo < 0) {
            known = false;
            break;
          }
          out += static_cast<char>(static_cast<unsigned char>(hi * 16 + lo));
          i += 4;
          continue;
        }
        default: known = false; break;
      }
      if (known) {
        out += decoded;
        i += 2;
        continue;
      }
    }
    out += c;  // also the backslash of an unknown escape, which is kept as it stands
    ++i;
  }
  return std::nullopt;
}

// True when `text` written unquoted after "key=" reads back as exactly `text`.
bool safe_unquoted(std::string_view text) {
  if (text.find('\r') != std::string_view::npos || has_damage_byte(text)) return false;
  if (!text.empty() && (is_blank(text.front()) || is_blank(text.back()))) return false;
  return text.empty() || text.front() != '"';
}

}  // namespace

// Emscripten's C++ library has no floating-point to_chars or from_chars; there the C library
// gives the same results (its locale is always "C").
namespace {

// The shortest text that reads back as exactly `value`.
std::string shortest_text(double value) {
  char buffer[32];
#if defined(__EMSCRIPTEN__)
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  std::string shortest = buffer;
  // A whole number reads better without an exponent unless that makes it longer ("100", not
  // "1e+02"), as to_chars writes it.
  if (std::fabs(value) < 1e17 && std::trunc(value) == value) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    if (std::strlen(buffer) <= shortest.size()) shortest = buffer;
  }
  return shortest;
#else
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#endif
}

// The whole of [first, last) as a number, as from_chars reads it: an optional '-', then decimal
// digits with an optional fraction and exponent, or "inf", "infinity", "nan".
bool parse_double(const char* first, const char* last, double& value) {
#if defined(__EMSCRIPTEN__)
  const std::string text(first, last);
  const char* p = text.c_str();
  if (*p == '-') ++p;
  const bool starts_well = std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' ||
                           *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N';
  if (!starts_well || (p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // Out of range is a result too large or too small for any double (subnormals are fine).
  const bool out_of_range = errno == ERANGE && (std::isinf(value) || value == 0);
  return !out_of_range && end == text.c_str() + text.size();
#else
  const auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc{} && end == last;
#endif
}

}  // namespace

std::string format_number(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return shortest_text(value);
}

std::optional<double> parse_number(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  const char* first = text.data();
  const char* const last = first + text.size();
  if (*first == '+') {
    ++first;
    if (first == last || *first == '-' || *first == '+') return std::nullopt;
  }
  double value = 0;
  if (!parse_double(first, last, value)) return std::nullopt;
  return value;
}

// ---- Index ----

template <class NameOf>
std::optional<std::uint32_t> IniDocument::Index::find(std::string_view name, std::uint32_t hash,
                                                      NameOf name_of) const {
  if (slots_.empty()) return std::nullopt;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.id_plus_one == 0) return std::nullopt;
    if (slot.hash == hash && name_of(slot.id_plus_one - 1) == name) return slot.id_plus_one - 1;
  }
}

void IniDocument::Index::place(std::vector<Slot>& slots, Slot slot) {
  const std::size_t mask = slots.size() - 1;
  std::size_t i = slot.hash & mask;
  while (slots[i].id_plus_one != 0) i = (i + 1) & mask;
  slots[i] = slot;
}

void IniDocument::Index::insert(std::uint32_t id, std::uint32_t hash) {
  if ((count_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
      if (slot.id_plus_one != 0) place(slots_, slot);
    }
  }
  place(slots_, Slot{id + 1, hash});
  ++count_;
}

void IniDocument::Index::clear() {
  slots_.clear();
  count_ = 0;
}

// ---- IniDocument ----

std::uint32_t IniDocument::hash_of(std::string_view name) {
  const std::size_t h = std::hash<std::string_view>{}(name);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(h) ^
                                    (static_cast<std::uint64_t>(h) >> 32));
}

void IniDocument::clear() {
  sections_.clear();
  section_index_.clear();
  section_for("");
}

bool IniDocument::empty() const {
  for (const Section& s : sections_) {
    if (!s.lines.empty()) return false;
  }
  return true;
}

std::optional<std::uint32_t> IniDocument::section_id(std::string_view name,
                                                     std::uint32_t hash) const {
  return section_index_.find(name, hash, [this](std::uint32_t i) {
    return std::string_view(sections_[i].name);
  });
}

std::optional<std::uint32_t> IniDocument::line_id(const Section& s, std::string_view key,
                                                  std::uint32_t hash) {
  return s.keys.find(key, hash, [&s](std::uint32_t i) { return std::string_view(s.lines[i].key); });
}

const IniDocument::Section* IniDocument::find_section(std::string_view name) const {
  const auto id = section_id(name, hash_of(name));
  return id ? &sections_[*id] : nullptr;
}

IniDocument::Section& IniDocument::section_for(std::string_view name) {
  const std::uint32_t hash = hash_of(name);
  if (const auto id = section_id(name, hash)) return sections_[*id];
  sections_.push_back(Section{std::string(name), {}, {}});
  section_index_.insert(static_cast<std::uint32_t>(sections_.size() - 1), hash);
  return sections_.back();
}

const IniDocument::Line* IniDocument::find_line(const Section& s, std::string_view key) {
  const auto id = line_id(s, key, hash_of(key));
  return id ? &s.lines[*id] : nullptr;
}

bool IniDocument::put(Section& s, std::string_view key, std::string_view text, ValueForm form) {
  const bool quoted = form == ValueForm::Quoted;
  const std::uint32_t hash = hash_of(key);
  if (const auto id = line_id(s, key, hash)) {
    Line& line = s.lines[*id];
    line.quoted = quoted;
    if (line.text == text) return false;
    line.text.assign(text);
    return true;
  }
  s.lines.push_back(Line{true, quoted, std::string(key), std::string(text)});
  s.keys.insert(static_cast<std::uint32_t>(s.lines.size() - 1), hash);
  return true;
}

bool IniDocument::parse(std::string_view text) {
  clear();
  // Byte-order marks at the start are skipped (all of them, so that a rewrite is stable).
  while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool whole = text.empty() || text.back() == '\n';
  bool lost_section = false;  // after a corrupted header, until the next good one
  std::size_t current = 0;    // index into sections_ (references would not survive growth)
  std::size_t blanks = 0;     // blank lines not yet known to be inside a section
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view raw = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    const std::string_view line = trim(raw);
    if (line.empty()) {
      ++blanks;
      continue;
    }
    const bool damaged = has_damage_byte(line);
    if (line.front() == '[') {
      // A header with a control byte is corruption: the lines under it may belong to a section
      // whose name is lost. A header that is merely malformed is a slip of the pen: the lines
      // after it stay where they are.
      const auto name = damaged ? std::nullopt : header_name(line);
      if (!name) {
        whole = false;
        lost_section = lost_section || damaged;
        continue;
      }
      Section& s = section_for(*name);
      current = static_cast<std::size_t>(&s - sections_.data());
      lost_section = false;
      blanks = 0;  // blank lines before a header are not kept
      continue;
    }
    const std::size_t eq = line.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
    const bool comment = is_comment_start(line.front());
    if (damaged || lost_section || (!comment && key.empty())) {
      whole = false;
      continue;
    }
    Section& s = sections_[current];
    // Blank lines are kept when a line follows them in the section; a repeated key does not
    // count, as it is written at the place of its first appearance.
    const auto keep_blanks = [&s, &blanks] {
      for (; blanks > 0; --blanks) s.lines.push_back(Line{});
    };
    if (comment) {
      // Kept with its indentation. Trailing spaces, tabs and CRs go: a CR kept at the end would
      // be taken for part of a CRLF when read back.
      keep_blanks();
      const auto end = static_cast<std::size_t>(line.data() - raw.data()) + line.size();
      s.lines.push_back(Line{false, false, {}, std::string(raw.substr(0, end))});
      continue;
    }
    if (blanks > 0 && find_line(s, key) == nullptr) keep_blanks();
    const std::string_view value = trim(line.substr(eq + 1));
    if (!value.empty() && value.front() == '"') {
      if (auto decoded = unquote(value)) {
        put(s, key, *decoded, ValueForm::Quoted);
        continue;
      }
    }
    put(s, key, value, ValueForm::Bare);
  }
  return whole;
}

std::string IniDocument::serialize() const {
  std::size_t estimate = 0;
  for (const Section& s : sections_) {
    estimate += s.name.size() + 4;
    for (const Line& line : s.lines) estimate += line.key.size() + line.text.size() + 4;
  }
  std::string out;
  out.reserve(estimate + estimate / 8);
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const Section& s = sections_[i];
    if (i > 0) {
      if (!out.empty()) out += '\n';
      out += '[';
      out += s.name;
      out += "]\n";
    }
    for (const Line& line : s.lines) {
      if (line.is_key) {
        out += line.key;
        out += '=';
        if (line.quoted) {
          append_quoted(out, line.text, ControlEscape::Hex);
        } else {
          out += line.text;
        }
      } else {
        out += line.text;
      }
      out += '\n';
    }
  }
  // A first line that starts with the bytes of a byte-order mark would lose them when read back;
  // a blank line in front keeps them.
  if (out.compare(0, 3, "\xEF\xBB\xBF") == 0) out.insert(0, 1, '\n');
  return out;
}

std::optional<IniDocument::Value> IniDocument::find(std::string_view section,
                                                    std::string_view key) const {
  const Section* s = find_section(section);
  if (s == nullptr) return std::nullopt;
  const Line* line = find_line(*s, key);
  if (line == nullptr) return std::nullopt;
  return Value{line->text, line->quoted ? ValueForm::Quoted : ValueForm::Bare};
}

std::optional<std::string_view> IniDocument::text(std::string_view section,
                                                  std::string_view key) const {
  const auto v = find(section, key);
  if (!v) return std::nullopt;
  return v->text;
}

std::optional<double> IniDocument::number(std::string_view section, std::string_view key) const {
  const auto v = find(section, key);
  if (!v) return std::nullopt;
  return parse_number(v->text);
}

bool IniDocument::set(std::string_view section, std::string_view key, std::string_view text,
                      ValueForm form) {
  if (!valid_section_name(section) || !valid_key_name(key)) return false;
  if (!safe_unquoted(text)) form = ValueForm::Quoted;
  return put(section_for(section), key, text, form);
}

bool IniDocument::set_number(std::string_view section, std::string_view key, double value) {
  return set(section, key, format_number(value), ValueForm::Bare);
}

bool IniDocument::set_text(std::string_view section, std::string_view key,
                           std::string_view value) {
  return set(section, key, value, ValueForm::Quoted);
}

bool IniDocument::valid_section_name(std::string_view name) {
  if (name.find_first_of("]\r") != std::string_view::npos || has_damage_byte(name)) return false;
  return name.empty() || (!is_blank(name.front()) && !is_blank(name.back()));
}

bool IniDocument::valid_key_name(std::string_view key) {
  if (key.empty() || key.find_first_of("=\r") != std::string_view::npos || has_damage_byte(key)) {
    return false;
  }
  if (is_blank(key.front()) || is_blank(key.back())) return false;
  return key.front() != '[' && !is_comment_start(key.front());
}

}  // namespace korvana::storage
