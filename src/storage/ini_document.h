#pragma once
// The parsed form of an INI file, in memory: the file's text kept once, and over it the sections
// in file order, each with its lines in file order as spans into that text and a hash index of
// its keys. A value that set() changes, or a quoted one with escapes, lies in a store of the
// document's own beside the text. IniFile keeps one of these between opens.
//
// Reading (parse):
// - Lines end with LF; a CR before the LF is dropped, so CRLF files read the same. A UTF-8
//   byte-order mark at the start is skipped.
// - Spaces and tabs around a line, a section name, a key and an unquoted value are trimmed.
// - "[name]" starts a section; a ';' or '#' comment may follow the ']'. A section that appears
//   twice is one section: the lines of the second part are added to the first.
// - Keys before the first section header belong to the section named "" (written first, without
//   a header).
// - "key=value" splits at the first '='. A value that starts with '"' and has a closing '"'
//   (followed by nothing, or by a ';' or '#' comment) is a quoted text with the escapes \" \\ \r
//   \n \t and \xNN; an unknown escape is kept as it stands. Any other value is taken as it
//   stands, ';' and '#' included: an unquoted value has no trailing comment.
// - When a key appears twice in a section, the last value wins; the key keeps the place of its
//   first appearance and is written once.
// - Lines starting with ';' or '#' and lines inside sections that are blank are kept as they
//   stand and written back in their place. Blank lines at the end of a section are not kept; the
//   writer puts one blank line before every section header.
// - Names are case-sensitive and compared byte for byte; bytes from 0x80 up are ordinary data.
//   Parsing is linear in the size of the text.
//
// Damage: a text reads as a whole when it is empty or ends with a line break, and each of its
// lines is blank, a comment, a section header or a key=value line with a key, none holding a
// control byte (0x00-0x1F other than tab and CR, or 0x7F). Anything else is damage, which the
// writer never produces: a line that does not read is left out of the document, and so are the
// lines after a header with a control byte (their section is unknown) up to the next good
// header; after a header that is only malformed ("[Date", "[a]x") the lines stay in the section
// they are in. A last line without its line break is read as it stands. parse() tells whether
// the text read as a whole; IniFile keeps a copy of a damaged file before it writes over it.
//
// Writing (serialize): numbers unquoted in the shortest form that reads back bit for bit,
// texts always in double quotes with the escapes above (other control bytes as \xNN, bytes from
// 0x80 up as they are, so UTF-8 passes through), LF line ends, no byte-order mark. New keys go
// at the end of their section, new sections at the end of the file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvana::storage {

// The shortest text that reads back as exactly `value`: "833", "0", "-5", "0.1", "1e+300",
// "1738404000.5"; "nan" for every NaN, "inf" and "-inf".
std::string format_number(double value);
// `text` without surrounding spaces and tabs as a whole number in decimal or scientific form,
// with an optional sign ('+' is accepted), or "nan", "inf", "infinity" in any letter case;
// nothing for anything else, and for magnitudes a double cannot hold (1e400, 1e-400).
std::optional<double> parse_number(std::string_view text);

// How a value is written: as it stands (numbers), or as a quoted text.
enum class ValueForm : std::uint8_t { Bare, Quoted };

class IniDocument {
 public:
  struct Value {
    std::string_view text;  // the decoded text
    ValueForm form;
  };

  IniDocument() { clear(); }

  // Replaces the contents by the parse of `text`; true when the text reads as a whole (see
  // Damage above). The document keeps the text: a string handed over is kept without a copy.
  bool parse(std::string_view text);
  bool parse(std::string&& text);
  bool parse(const char* text) { return parse(std::string_view(text)); }
  std::string serialize() const;
  void clear();
  // True when no section holds any key, comment or other line.
  bool empty() const { return lines_.empty(); }
  // The text of the last parse, as it was handed over (a damaged file's bytes are copied from
  // it before they are written over).
  std::string_view parsed_text() const { return source_; }

  // The value of the key; nothing when the section or the key is missing. The view stays valid
  // until the document is next changed.
  std::optional<Value> find(std::string_view section, std::string_view key) const;
  std::optional<std::string_view> text(std::string_view section, std::string_view key) const;
  std::optional<double> number(std::string_view section, std::string_view key) const;

  // Set the key's value, creating the section and the key as needed. A name the file format
  // cannot hold (see valid_section_name, valid_key_name) is ignored. True when the stored text
  // changed.
  bool set_number(std::string_view section, std::string_view key, double value);
  bool set_text(std::string_view section, std::string_view key, std::string_view value);
  // A text that would not read back as it stands is written quoted whatever `form` says.
  bool set(std::string_view section, std::string_view key, std::string_view text, ValueForm form);

  // Calls f(section, key, value) for every key, in file order.
  template <class F>
  void for_each_key(F&& f) const {
    for (const Section& s : sections_) {
      for (const Run& run : s.runs) {
        for (std::uint32_t id = run.first; id < run.end; ++id) {
          const Line& line = lines_[id];
          if (line.is_key()) f(std::string_view(s.name), key_of(line), value_of(line));
        }
      }
    }
  }

  // A section name reads back unchanged from "[name]": no ']', CR or other control byte, no
  // spaces or tabs at either end. "" is the section of the keys before the first header.
  static bool valid_section_name(std::string_view name);
  // A key reads back unchanged from "key=…": not empty, no '=', CR or other control byte, no
  // spaces or tabs at either end, not starting with '[', ';' or '#', shorter than 256 MiB.
  static bool valid_key_name(std::string_view key);

 private:
  // Open addressing with linear probing over line or section ids; each slot keeps the name's
  // hash so that probing and growing need no string work.
  class Index {
   public:
    template <class NameOf>
    std::optional<std::uint32_t> find(std::string_view name, std::uint32_t hash, NameOf name_of) const;
    void insert(std::uint32_t id, std::uint32_t hash);
    // The id under `name`; when there is none, `id` goes in under it and the result is nothing.
    template <class NameOf>
    std::optional<std::uint32_t> find_or_insert(std::string_view name, std::uint32_t hash,
                                                std::uint32_t id, NameOf name_of);

   private:
    // Doubles the slots when one more name would fill them more than 4/5.
    void grow_for_one_more();
    struct Slot {
      std::uint32_t id_plus_one = 0;  // 0: empty
      std::uint32_t hash = 0;
    };
    // Puts `slot` into the first empty slot from its hash on.
    static void place(std::vector<Slot>& slots, Slot slot);

    std::vector<Slot> slots_;  // size is 0 or a power of two, at most 4/5 full
    std::size_t count_ = 0;
  };

  // One line of the file, 16 bytes: where its key and its text lie. A piece lies in source_
  // (the parsed text, kept whole) unless its flag says it lies in own_ (texts that are not in
  // the parsed text as they are: decoded escapes, and what set() brought). A key line's text is
  // its decoded value; any other line's text is the whole line (a comment, or "" for a blank).
  struct Line {
    static constexpr std::uint32_t kIsKey = 1u << 31;
    static constexpr std::uint32_t kQuoted = 1u << 30;
    static constexpr std::uint32_t kKeyOwn = 1u << 29;
    static constexpr std::uint32_t kTextOwn = 1u << 28;
    static constexpr std::uint32_t kSizeMask = kTextOwn - 1;

    std::uint32_t key_at = 0;
    std::uint32_t key_bits = 0;  // the key's size in the low 28 bits, then the flags above
    std::uint32_t text_at = 0;
    std::uint32_t text_size = 0;

    bool is_key() const { return (key_bits & kIsKey) != 0; }
    bool has(std::uint32_t flag) const { return (key_bits & flag) != 0; }
    void set(std::uint32_t flag, bool on) { key_bits = on ? key_bits | flag : key_bits & ~flag; }
  };
  static_assert(sizeof(Line) == 16);

  // Lines [first, end) of lines_, one stretch of a section: a section that appears twice in the
  // file, or gets new keys after a later one, has more than one.
  struct Run {
    std::uint32_t first;
    std::uint32_t end;
  };

  struct Section {
    std::string name;
    std::vector<Run> runs;
    Index keys;  // key name -> id in lines_
  };

  std::string_view piece(std::uint32_t at, std::uint32_t size, bool own) const {
    return std::string_view(own ? own_ : source_).substr(at, size);
  }
  std::string_view key_of(const Line& line) const {
    return piece(line.key_at, line.key_bits & Line::kSizeMask, line.has(Line::kKeyOwn));
  }
  std::string_view text_of(const Line& line) const {
    return piece(line.text_at, line.text_size, line.has(Line::kTextOwn));
  }
  Value value_of(const Line& line) const {
    return Value{text_of(line), line.has(Line::kQuoted) ? ValueForm::Quoted : ValueForm::Bare};
  }

  static std::uint32_t hash_of(std::string_view name);
  const Section* find_section(std::string_view name) const;
  std::uint32_t section_for(std::string_view name);
  std::optional<std::uint32_t> line_id(const Section& s, std::string_view key,
                                       std::uint32_t hash) const;
  // Appends `line` to lines_ as the last line of section `s`; returns its id.
  std::uint32_t append(std::uint32_t s, Line line);
  // Appends `text` to own_; returns where it starts.
  std::uint32_t keep(std::string_view text);
  // Points the line's text at `text` kept in own_, noting the bytes it leaves unused there.
  void retext(Line& line, std::string_view text);
  // Copies the pieces still used into a fresh own_ once most of it is unused.
  void compact_own();
  bool in_own(std::string_view text) const {
    return !text.empty() && std::less_equal<>{}(own_.data(), text.data()) &&
           std::less<>{}(text.data(), own_.data() + own_.size());
  }
  // The parse of source_.
  bool parse_source();

  std::string source_;  // the parsed text
  std::string own_;
  std::size_t own_unused_ = 0;  // bytes of own_ that no line uses any more
  std::vector<Line> lines_;
  std::vector<Section> sections_;  // sections_[0] is the section ""
  Index section_index_;
};

}  // namespace korvana::storage
