#pragma once
// The compiled catalogues: for each language, its translated messages sorted by key, and its
// plural rule as code. Generated from po/*.po when the program is built
// (scripts/catalogues_to_cpp.py); a language without a catalogue has none.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "text/language.h"

namespace korvana::text {

// A message's key is its English text, after its context and "\x04" where it has one; its
// translation is `count` forms from `first` on in the catalogue's forms (one without plural).
struct Message {
  std::string_view key;
  std::uint32_t first;
  std::uint32_t count;
};

struct Catalogue {
  std::span<const Message> messages;  // sorted by key, byte by byte
  std::span<const std::string_view> forms;
  int (*plural)(std::uint64_t n);  // the form index for n, as the catalogue's Plural-Forms says
};

// The catalogue of `language`; nothing for English or a language built without one.
const Catalogue* catalogue_of(Language language);

}  // namespace korvana::text
