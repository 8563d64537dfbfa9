#include "storage/ini_document.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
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

// One line of a text: where it ends (at its '\n', or the text's end), its first '=' and whether
// it holds a damage byte, found in one pass over its bytes.
struct LineScan {
  std::size_t end;
  std::size_t eq = std::string_view::npos;
  bool damaged = false;
};

// Eight bytes at a time: a word's bytes of interest are found by bit tests, and only they are
// looked at one by one. The words are read in the machine's (little-endian) byte order.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighs = 0x8080808080808080;

std::uint64_t word_at(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The high bit of each byte set exactly where the byte of `x` is zero.
std::uint64_t zero_bytes(std::uint64_t x) { return ~(((x & ~kHighs) + ~kHighs) | x | ~kHighs); }

std::uint64_t bytes_equal(std::uint64_t w, unsigned char c) { return zero_bytes(w ^ (kOnes * c)); }

LineScan scan_line(std::string_view text) {
  LineScan scan{text.size()};
  const char* const p = text.data();
  const auto look_at = [&scan](char c, std::size_t at) {
    if (c == '\n') {
      scan.end = at;
      return true;
    }
    if (c == '=' && scan.eq == std::string_view::npos) scan.eq = at;
    scan.damaged = scan.damaged || is_damage_byte(c);
    return false;
  };
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    const std::uint64_t w = word_at(p + i);
    // Line breaks, bytes below 0x20 (controls, tab and CR among them), 0x7F and, until the
    // first, '='.
    std::uint64_t interest = bytes_equal(w, '\n') | zero_bytes(w & (kOnes * 0xE0)) | bytes_equal(w, 0x7F);
    if (scan.eq == std::string_view::npos) interest |= bytes_equal(w, '=');
    for (; interest != 0; interest &= interest - 1) {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(interest)) / 8;
      if (look_at(p[at], at)) return scan;
    }
  }
  for (; i < text.size(); ++i) {
    if (look_at(p[i], i)) return scan;
  }
  return scan;
}

// The number of line breaks in `text`.
std::size_t count_breaks(std::string_view text) {
  std::size_t breaks = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    // Exact per byte: each byte's high bit is set only where the byte is '\n'.
    const std::uint64_t breaks_here = bytes_equal(word_at(text.data() + i), '\n');
    breaks += static_cast<std::size_t>(((breaks_here >> 7) * kOnes) >> 56);  // the bits, added up
  }
  for (; i < text.size(); ++i) breaks += text[i] == '\n';
  return breaks;
}

// For a quoted value with no escape before its closing quote and nothing but a comment after
// it, the span between the quotes; nothing otherwise.
std::optional<std::string_view> quoted_without_escapes(std::string_view v) {
  std::size_t close = 1;
  while (close < v.size() && v[close] != '"' && v[close] != '\\') ++close;
  if (close == v.size() || v[close] != '"') return std::nullopt;
  const std::string_view rest = trim(v.substr(close + 1));
  if (!rest.empty() && !is_comment_start(rest.front())) return std::nullopt;
  return v.substr(1, close - 1);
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

template <class NameOf>
std::optional<std::uint32_t> IniDocument::Index::find_or_insert(std::string_view name,
                                                                std::uint32_t hash,
                                                                std::uint32_t id, NameOf name_of) {
  grow_for_one_more();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.id_plus_one == 0) {
      slot = Slot{id + 1, hash};
      ++count_;
      return std::nullopt;
    }
    if (slot.hash == hash && name_of(slot.id_plus_one - 1) == name) return slot.id_plus_one - 1;
  }
}

void IniDocument::Index::insert(std::uint32_t id, std::uint32_t hash) {
  grow_for_one_more();
  place(slots_, Slot{id + 1, hash});
  ++count_;
}

void IniDocument::Index::grow_for_one_more() {
  // At most 4/5 full: 100,000 keys fit 131,072 slots (1 MiB) where half full would take twice.
  if ((count_ + 1) * 5 > slots_.size() * 4) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 8 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
      if (slot.id_plus_one != 0) place(slots_, slot);
    }
  }
}

// ---- IniDocument ----

std::uint32_t IniDocument::hash_of(std::string_view name) {
  const std::size_t h = std::hash<std::string_view>{}(name);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(h) ^
                                    (static_cast<std::uint64_t>(h) >> 32));
}

void IniDocument::clear() {
  source_ = {};
  own_ = {};
  own_unused_ = 0;
  lines_ = {};
  sections_ = {};
  section_index_ = {};
  section_for("");
}

const IniDocument::Section* IniDocument::find_section(std::string_view name) const {
  const auto id = section_index_.find(name, hash_of(name), [this](std::uint32_t i) {
    return std::string_view(sections_[i].name);
  });
  return id ? &sections_[*id] : nullptr;
}

std::uint32_t IniDocument::section_for(std::string_view name) {
  const std::uint32_t hash = hash_of(name);
  const auto id = section_index_.find(name, hash, [this](std::uint32_t i) {
    return std::string_view(sections_[i].name);
  });
  if (id) return *id;
  sections_.push_back(Section{std::string(name), {}, {}});
  const auto added = static_cast<std::uint32_t>(sections_.size() - 1);
  section_index_.insert(added, hash);
  return added;
}

std::optional<std::uint32_t> IniDocument::line_id(const Section& s, std::string_view key,
                                                  std::uint32_t hash) const {
  return s.keys.find(key, hash, [this](std::uint32_t id) { return key_of(lines_[id]); });
}

std::uint32_t IniDocument::append(std::uint32_t s, Line line) {
  const auto id = static_cast<std::uint32_t>(lines_.size());
  lines_.push_back(line);
  std::vector<Run>& runs = sections_[s].runs;
  if (!runs.empty() && runs.back().end == id) {
    ++runs.back().end;
  } else {
    runs.push_back(Run{id, id + 1});
  }
  return id;
}

std::uint32_t IniDocument::keep(std::string_view text) {
  const auto at = static_cast<std::uint32_t>(own_.size());
  own_.append(text);
  return at;
}

void IniDocument::retext(Line& line, std::string_view text) {
  if (line.has(Line::kTextOwn) && text.size() <= line.text_size) {
    // A text no longer than the one it replaces takes its place: a counter that changes every
    // day leaves nothing unused behind.
    own_unused_ += line.text_size - text.size();
    std::copy(text.begin(), text.end(), own_.begin() + line.text_at);
    line.text_size = static_cast<std::uint32_t>(text.size());
    return;
  }
  if (line.has(Line::kTextOwn)) own_unused_ += line.text_size;
  line.text_at = keep(text);
  line.text_size = static_cast<std::uint32_t>(text.size());
  line.set(Line::kTextOwn, true);
}

void IniDocument::compact_own() {
  // Rarely enough that a walk over every line costs little per change.
  if (own_unused_ < 65536 || own_unused_ * 2 < own_.size()) return;
  std::string fresh;
  fresh.reserve(own_.size() - own_unused_);
  for (Line& line : lines_) {
    if (line.has(Line::kKeyOwn)) {
      const std::string_view key = key_of(line);
      line.key_at = static_cast<std::uint32_t>(fresh.size());
      fresh.append(key);
    }
    if (line.has(Line::kTextOwn)) {
      const std::string_view text = text_of(line);
      line.text_at = static_cast<std::uint32_t>(fresh.size());
      fresh.append(text);
    }
  }
  own_ = std::move(fresh);
  own_unused_ = 0;
}

bool IniDocument::parse(std::string_view text) { return parse(std::string(text)); }

bool IniDocument::parse(std::string&& text) {
  clear();
  source_ = std::move(text);
  return parse_source();
}

bool IniDocument::parse_source() {
  // Pieces are 32-bit offsets into the text (the read limit is far below that).
  if (source_.size() > std::numeric_limits<std::uint32_t>::max()) {
    source_.resize(std::numeric_limits<std::uint32_t>::max());
  }
  // One line record per line at most: reserved once, so that the records are not copied as
  // they grow.
  lines_.reserve(count_breaks(source_) + 1);
  const std::string_view all = source_;
  const auto at = [&all](std::string_view piece) {
    return static_cast<std::uint32_t>(piece.data() - all.data());
  };
  const auto size = [](std::string_view piece) { return static_cast<std::uint32_t>(piece.size()); };

  std::string_view text = all;
  // Byte-order marks at the start are skipped (all of them, so that a rewrite is stable).
  while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool whole = text.empty() || text.back() == '\n';
  bool lost_section = false;  // after a corrupted header, until the next good one
  std::uint32_t current = 0;  // index into sections_
  std::size_t blanks = 0;     // blank lines not yet known to be inside a section
  while (!text.empty()) {
    const LineScan scan = scan_line(text);
    std::string_view raw = text.substr(0, scan.end);
    text.remove_prefix(std::min(scan.end + 1, text.size()));
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    const std::string_view line = trim(raw);
    if (line.empty()) {
      ++blanks;
      continue;
    }
    const bool damaged = scan.damaged;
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
      current = section_for(*name);
      lost_section = false;
      blanks = 0;  // blank lines before a header are not kept
      continue;
    }
    // The first '=' of the line is that of its trimmed form: trimming takes blanks only.
    const std::size_t eq = scan.eq == std::string_view::npos
                               ? scan.eq
                               : scan.eq - static_cast<std::size_t>(line.data() - raw.data());
    const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
    const bool comment = is_comment_start(line.front());
    if (damaged || lost_section || (!comment && (key.empty() || key.size() > Line::kSizeMask))) {
      whole = false;
      continue;
    }
    // Blank lines are kept when a line follows them in the section; a repeated key does not
    // count, as it is written at the place of its first appearance.
    const auto keep_blanks = [&] {
      for (; blanks > 0; --blanks) append(current, Line{});
    };
    if (comment) {
      // Kept with its indentation. Trailing spaces, tabs and CRs go: a CR kept at the end would
      // be taken for part of a CRLF when read back.
      keep_blanks();
      const auto end = static_cast<std::size_t>(line.data() - raw.data()) + line.size();
      const std::string_view kept = raw.substr(0, end);
      append(current, Line{0, 0, at(kept), size(kept)});
      continue;
    }
    // The key's line, if it is new, comes after the blank lines kept before it.
    const auto new_id = static_cast<std::uint32_t>(lines_.size() + blanks);
    const auto existing = sections_[current].keys.find_or_insert(
        key, hash_of(key), new_id, [this](std::uint32_t id) { return key_of(lines_[id]); });
    if (!existing) keep_blanks();

    // The value: the span between the quotes when it has no escape, else its decoded text in
    // own_; an unquoted value as it stands.
    std::string_view value = trim(line.substr(eq + 1));
    bool quoted = false;
    bool decoded_own = false;
    std::uint32_t value_at = at(value);
    if (!value.empty() && value.front() == '"') {
      if (const auto inner = quoted_without_escapes(value)) {
        quoted = true;
        value = *inner;
        value_at = at(value);
      } else if (auto decoded = unquote(value)) {
        quoted = true;
        decoded_own = true;
        value_at = keep(*decoded);
        value = std::string_view(own_).substr(value_at, decoded->size());
      }
    }
    if (existing) {
      Line& line_kept = lines_[*existing];  // the last value wins, at the first one's place
      if (line_kept.has(Line::kTextOwn)) own_unused_ += line_kept.text_size;
      line_kept.text_at = value_at;
      line_kept.text_size = size(value);
      line_kept.set(Line::kTextOwn, decoded_own);
      line_kept.set(Line::kQuoted, quoted);
      continue;
    }
    Line added{at(key), size(key) | Line::kIsKey, value_at, size(value)};
    added.set(Line::kQuoted, quoted);
    added.set(Line::kTextOwn, decoded_own);
    append(current, added);  // at new_id, as the index has it
  }
  compact_own();
  return whole;
}

std::string IniDocument::serialize() const {
  std::size_t estimate = source_.size() + own_.size();
  for (const Section& s : sections_) estimate += s.name.size() + 4;
  estimate += lines_.size() * 4;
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
    for (const Run& run : s.runs) {
      for (std::uint32_t id = run.first; id < run.end; ++id) {
        const Line& line = lines_[id];
        if (line.is_key()) {
          out += key_of(line);
          out += '=';
          if (line.has(Line::kQuoted)) {
            append_quoted(out, text_of(line), ControlEscape::Hex);
          } else {
            out += text_of(line);
          }
        } else {
          out += text_of(line);
        }
        out += '\n';
      }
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
  const auto id = line_id(*s, key, hash_of(key));
  if (!id) return std::nullopt;
  return value_of(lines_[*id]);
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
  const bool quoted = form == ValueForm::Quoted;
  // The pieces are appended to own_, which may move as it grows: a text already in it is copied
  // out first.
  std::string copy;
  if (in_own(text)) text = copy.assign(text);
  const std::uint32_t s = section_for(section);
  const std::uint32_t hash = hash_of(key);
  if (const auto id = line_id(sections_[s], key, hash)) {
    Line& line = lines_[*id];
    line.set(Line::kQuoted, quoted);
    if (text_of(line) == text) return false;
    retext(line, text);
    compact_own();
    return true;
  }
  Line added{keep(key), static_cast<std::uint32_t>(key.size()) | Line::kIsKey | Line::kKeyOwn, 0, 0};
  added.set(Line::kQuoted, quoted);
  retext(added, text);
  sections_[s].keys.insert(append(s, added), hash);
  return true;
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
  if (key.empty() || key.size() > Line::kSizeMask ||
      key.find_first_of("=\r") != std::string_view::npos || has_damage_byte(key)) {
    return false;
  }
  if (is_blank(key.front()) || is_blank(key.back())) return false;
  return key.front() != '[' && !is_comment_start(key.front());
}

}  // namespace korvana::storage
