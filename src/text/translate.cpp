/*
 * Answers text lookups from one process-wide pair, the language and its catalogue, which
 * set_language replaces together. The tr functions search the catalogue by the English text and
 * fall back to that text on a miss. says goes the other way, from a shown text back to its
 * English, and fill puts values into a pattern without touching the shared state.
 */
#include "text/translate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "text/catalogue.h"

namespace korvana::text {
namespace {

Language g_language = Language::En;
const Catalogue* g_catalogue = nullptr;

// The message with exactly this key in the catalogue in force.
const Message* find(std::string_view key) {
  if (!g_catalogue) return nullptr;
  const auto messages = g_catalogue->messages;
  // The binary search relies on the keys being sorted by bytes, as string_view compares them. It
  // stops at the first key not below the wanted one, which may be a different key, hence the
  // equality test after it.
  const auto it = std::lower_bound(messages.begin(), messages.end(), key,
                                   [](const Message& m, std::string_view k) { return m.key < k; });
  if (it == messages.end() || it->key != key) return nullptr;
  return &*it;
}

std::string_view first_form(const Message* m, std::string_view english) {
  // A message can only have come from find, so g_catalogue is set whenever m is.
  return m ? g_catalogue->forms[m->first] : english;
}

}  // namespace

Language language() { return g_language; }

void set_language(Language language) {
  g_language = language;
  g_catalogue = catalogue_of(language);
}

std::string_view tr(std::string_view english) { return first_form(find(english), english); }

std::string_view tr_ctx(std::string_view context, std::string_view english) {
  if (!g_catalogue) return english;
  std::string key;
  key.reserve(context.size() + 1 + english.size());
  key.append(context).append(1, '\x04').append(english);
  return first_form(find(key), english);
}

std::string_view tr_n(std::string_view singular, std::string_view plural, std::uint64_t n) {
  const Message* m = find(singular);
  // Without a translation the English rule applies: 1 takes the singular, 0 and the rest the
  // plural.
  if (!m) return n == 1 ? singular : plural;
  const auto form = static_cast<std::uint32_t>(std::max(0, g_catalogue->plural(n)));
  // The index is held within the message's own forms, so that it cannot run into the next
  // message's: with 2 forms, a plural result of 2 gives form 1.
  return g_catalogue->forms[m->first + std::min(form, m->count - 1)];
}

std::string_view tr_n(std::string_view singular, std::string_view plural, double n) {
  const double size = std::fabs(n);
  // The bound comes before the cast, which is undefined for a double out of range. The fraction is
  // dropped, so -1.5 counts as 1.
  const std::uint64_t count =
      size < 9.2e18 ? static_cast<std::uint64_t>(size) : std::uint64_t{1} << 63;  // NaN: many
  return tr_n(singular, plural, count);
}

bool says(std::string_view shown, std::string_view english) {
  if (shown == english) return true;
  if (!g_catalogue) return false;
  // The context is not known here, so the sorted order is no help and the whole catalogue is
  // walked.
  for (const Message& m : g_catalogue->messages) {
    const std::string_view key = m.key;
    // The separator must stand right before the English words: "dialog button\x04End Day" matches
    // "End Day", but a longer text that merely ends in those words does not.
    const bool same = key == english || (key.ends_with(english) && key.size() > english.size() &&
                                         key[key.size() - english.size() - 1] == '\x04');
    if (!same) continue;
    for (std::uint32_t i = 0; i < m.count; ++i) {
      if (g_catalogue->forms[m.first + i] == shown) return true;
    }
  }
  return false;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  std::size_t next = 0;  // the value a place without a position takes
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    std::size_t position = 0;
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
      position = position * 10 + static_cast<std::size_t>(pattern[j] - '0');
      ++j;
    }
    const bool positional = position > 0 && j < pattern.size() && pattern[j] == '$';
    if (positional) ++j;
    else j = i + 1;
    if (j < pattern.size() && (pattern[j] == 's' || pattern[j] == 'd')) {
      const std::size_t which = positional ? position - 1 : next++;
      // A place beyond the values given is left empty.
      if (which < values.size()) out += values.begin()[which];
      i = j;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace korvana::text
