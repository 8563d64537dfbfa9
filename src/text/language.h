#pragma once
// The languages Korvana speaks, each with the code the save file and `--language` use, the
// name of its catalogue (po/NAME.po) and its name in itself, as the settings screen shows it.

#include <array>
#include <optional>
#include <string_view>

namespace korvana::text {

// Pseudo is no language: the English texts accented, longer and bracketed (`--language
// x-pseudo`), which the tests walk the screens in to find unmarked texts and tight places.
enum class Language : int { En, De, Fr, Es, It, PtBr, Pl, Pseudo };

struct LanguageInfo {
  Language language;
  std::string_view code;       // "pt-BR": the save file's and the command line's
  std::string_view catalogue;  // "pt_BR": po/pt_BR.po
  std::string_view name;       // "Português (Brasil)": the language's name in itself
};

inline constexpr std::array<LanguageInfo, 7> kLanguages{{
    {Language::En, "en", "en", "English"},
    {Language::De, "de", "de", "Deutsch"},
    {Language::Fr, "fr", "fr", "Français"},
    {Language::Es, "es", "es", "Español"},
    {Language::It, "it", "it", "Italiano"},
    {Language::PtBr, "pt-BR", "pt_BR", "Português (Brasil)"},
    {Language::Pl, "pl", "pl", "Polski"},
}};

inline constexpr LanguageInfo kPseudo{Language::Pseudo, "x-pseudo", "x_pseudo", "[Pšéúðó]"};

const LanguageInfo& info(Language language);

// The first day of the week where the language is spoken, as a weekday (0 Monday ... 6
// Sunday): Sunday in Brazil, Monday for the others (English as written outside the US too).
int first_weekday(Language language);

// The language of exactly this code ("pt-BR", not "pt_BR" or "pt", or "x-pseudo"); nothing for
// another text.
std::optional<Language> language_of_code(std::string_view code);

// The language a locale name or language tag asks for: an exact match first ("pt-BR",
// "pt_BR.UTF-8"), else by the language alone ("de-AT" and "de_AT.UTF-8" are de, "pt" is
// pt-BR); nothing for "C", "POSIX", an empty text or a language Korvana does not speak.
std::optional<Language> match_tag(std::string_view tag);

}  // namespace korvana::text
