/*
 * Looks up languages in the fixed table kLanguages: by enum value, by exact code, or by a loosely
 * written locale tag. Pseudo stands outside that table, so info and language_of_code test for it
 * first, while match_tag does not yield it.
 */
#include "text/language.h"

#include <string>

namespace korvana::text {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "pt_BR.UTF-8@euro" as "pt-br": the encoding and modifier dropped, '_' as '-', lower case.
std::string normalised(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::string out;
  for (char c : tag) out += c == '_' ? '-' : lower(c);
  return out;
}

}  // namespace

const LanguageInfo& info(Language language) {
  if (language == Language::Pseudo) return kPseudo;
  for (const LanguageInfo& l : kLanguages) {
    if (l.language == language) return l;
  }
  // A value found nowhere gives the English row, so the reference returned is valid.
  return kLanguages[0];
}

std::optional<Language> language_of_code(std::string_view code) {
  if (code == kPseudo.code) return Language::Pseudo;
  for (const LanguageInfo& l : kLanguages) {
    if (l.code == code) return l.language;
  }
  return std::nullopt;
}

std::optional<Language> match_tag(std::string_view tag) {
  const std::string wanted = normalised(tag);
  // "C.UTF-8" has lost its encoding by now, so it is caught here too.
  if (wanted.empty() || wanted == "c" || wanted == "posix") return std::nullopt;
  for (const LanguageInfo& l : kLanguages) {
    if (normalised(l.code) == wanted) return l.language;
  }
  // "pt-pt" becomes "pt" and meets the same part of "pt-BR"; the first row that fits wins.
  const std::string alone = wanted.substr(0, wanted.find('-'));
  for (const LanguageInfo& l : kLanguages) {
    if (normalised(l.code).substr(0, normalised(l.code).find('-')) == alone) return l.language;
  }
  return std::nullopt;
}

int first_weekday(Language language) { return language == Language::PtBr ? 6 : 0; }

}  // namespace korvana::text
