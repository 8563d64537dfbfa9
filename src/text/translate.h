#pragma once
// Texts in the language in force. A text is named by its English form, which is also its
// message id in the catalogues (po/*.po); English needs no catalogue. Every marked text is
// found by xgettext through these names (scripts/update-pot.sh), so call them with the English
// literal itself, and mark texts kept in tables with N_ where they are defined.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "text/language.h"

namespace korvana::text {

// The language every lookup answers in; English until set. Each app keeps its own language and
// puts it in force while it runs (core::AppContext::language).
Language language();
void set_language(Language language);

// `english` in the language in force; `english` itself where the catalogue has no translation.
// The result lives as long as the program (a catalogue's text, or `english`).
std::string_view tr(std::string_view english);
// The same for a text whose English words mean more than one thing, told apart by `context`.
std::string_view tr_ctx(std::string_view context, std::string_view english);
// The form of a text about `n` things that the language in force uses for `n`.
std::string_view tr_n(std::string_view singular, std::string_view plural, std::uint64_t n);
// The same for a count kept as a double: negative values count by their size, NaN and values
// beyond 2^63 as many.
std::string_view tr_n(std::string_view singular, std::string_view plural, double n);
// The same for any whole number, negative ones counting by their size.
template <std::integral T>
std::string_view tr_n(std::string_view singular, std::string_view plural, T n) {
  const auto size = static_cast<std::uint64_t>(n);
  if constexpr (std::is_signed_v<T>) {
    if (n < 0) return tr_n(singular, plural, std::uint64_t{0} - size);
  }
  return tr_n(singular, plural, size);
}

// Whether `shown` is `english` as the language in force says it, in any of its contexts and
// forms (or `english` itself): how a script names a control by its English words.
bool says(std::string_view shown, std::string_view english);

// Marks a text in a table for translation without translating it: tr() it where it is shown.
constexpr std::string_view N_(std::string_view english) { return english; }

// `pattern` with its printf-style places filled in from `values`: "%s" and "%d" take the next
// value, "%2$s" the second, "%%" is a percent sign. Every value is a text already, so "%d"
// only tells translators that a number goes there.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace korvana::text
