#pragma once
// The parsed form of an INI file, in memory: the sections in file order, each with its lines in
// file order and a hash index of its keys. IniFile keeps one of these between opens.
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
  // Damage above).
  bool parse(std::string_view text);
  std::string serialize() const;
  void clear();
  // True when no section holds any key, comment or other line.
  bool empty() const;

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
      for (const Line& line : s.lines) {
        if (line.is_key) f(std::string_view(s.name), std::string_view(line.key), Value{line.text, line.quoted ? ValueForm::Quoted : ValueForm::Bare});
      }
    }
  }

  // A section name reads back unchanged from "[name]": no ']', CR or other control byte, no
  // spaces or tabs at either end. "" is the section of the keys before the first header.
  static bool valid_section_name(std::string_view name);
  // A key reads back unchanged from "key=…": not empty, no '=', CR or other control byte, no
  // spaces or tabs at either end, not starting with '[', ';' or '#'.
  static bool valid_key_name(std::string_view key);

 private:
  // Open addressing with linear probing over indices into a vector the caller owns; each slot
  // keeps the name's hash so that probing and growing need no string work.
  class Index {
   public:
    template <class NameOf>
    std::optional<std::uint32_t> find(std::string_view name, std::uint32_t hash, NameOf name_of) const;
    void insert(std::uint32_t id, std::uint32_t hash);
    void clear();

   private:
    struct Slot {
      std::uint32_t id_plus_one = 0;  // 0: empty
      std::uint32_t hash = 0;
    };
    // Puts `slot` into the first empty slot from its hash on.
    static void place(std::vector<Slot>& slots, Slot slot);

    std::vector<Slot> slots_;  // size is 0 or a power of two, at most half full
    std::size_t count_ = 0;
  };

  struct Line {
    bool is_key = false;
    bool quoted = false;
    std::string key;   // for a key line
    std::string text;  // the decoded value of a key line; the whole line otherwise
  };

  struct Section {
    std::string name;
    std::vector<Line> lines;
    Index keys;
  };

  static std::uint32_t hash_of(std::string_view name);
  // The index in sections_ of the section, and in s.lines of the key's line, by name and hash.
  std::optional<std::uint32_t> section_id(std::string_view name, std::uint32_t hash) const;
  static std::optional<std::uint32_t> line_id(const Section& s, std::string_view key,
                                              std::uint32_t hash);
  const Section* find_section(std::string_view name) const;
  Section& section_for(std::string_view name);
  static const Line* find_line(const Section& s, std::string_view key);
  // Sets the key in `s` (last one wins); true when the stored text changed.
  static bool put(Section& s, std::string_view key, std::string_view text, ValueForm form);

  std::vector<Section> sections_;  // sections_[0], once present, is the section ""
  Index section_index_;
};

}  // namespace korvana::storage
