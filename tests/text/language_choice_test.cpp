/*
 * Checks by tables how a language is picked from tags, stored codes, environment variables and
 * browser lists. The environment cases take two steps: the variables become an ordered list of
 * tags, then the first tag that matches a language wins, the same last step the browser lists
 * take. The variable lookup is passed in as a function, so the values come from the tables.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "text/language.h"
#include "text/system_language.h"

namespace korvana::text {
namespace {

std::string code_of(std::optional<Language> language) {
  // A missing language becomes "none", so one column of strings can expect both matches and
  // refusals.
  return language ? std::string(info(*language).code) : "none";
}

TEST(LanguageChoice, TagsMatchExactlyThenByLanguageAlone) {
  // pt-PT has no entry of its own and falls back to its language, which gives pt-BR. PL_pl matches
  // whatever its case, but a whole word such as english is not cut down to en.
  const std::pair<std::string, std::string> cases[] = {
      {"de", "de"},           {"de-AT", "de"},         {"de_AT.UTF-8", "de"},   {"fr-CA", "fr"},
      {"pt-BR", "pt-BR"},     {"pt_BR.UTF-8", "pt-BR"}, {"pt", "pt-BR"},         {"pt-PT", "pt-BR"},
      {"PL_pl", "pl"},        {"it_IT@euro", "it"},    {"es-419", "es"},        {"en_GB.UTF-8", "en"},
      {"C", "none"},          {"POSIX", "none"},       {"C.UTF-8", "none"},     {"zh_CN", "none"},
      {"", "none"},           {"english", "none"},
  };
  for (const auto& [tag, expected] : cases) EXPECT_EQ(code_of(match_tag(tag)), expected) << tag;
}

TEST(LanguageChoice, CodesAreExact) {
  EXPECT_EQ(code_of(language_of_code("pt-BR")), "pt-BR");
  // match_tag accepts this underscore form; the lookup by code does not, nor does it accept
  // capitals.
  EXPECT_EQ(code_of(language_of_code("pt_BR")), "none");
  EXPECT_EQ(code_of(language_of_code("system")), "none");
  EXPECT_EQ(code_of(language_of_code("DE")), "none");
}

// The environment's variables in the order they count, and the language they give.
TEST(LanguageChoice, EnvironmentOrder) {
  using Environment = std::map<std::string, std::string>;
  const std::pair<Environment, std::string> cases[] = {
      {{}, "none"},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "it_IT.UTF-8"}}, "it"},
      // The first set one of LC_ALL, LC_MESSAGES, LANG is the locale; C there means none.
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C"}}, "none"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, "de"},
      // LANGUAGE comes first, entry by entry; entries Korvana does not speak are passed over.
      {{{"LANGUAGE", "pl:de"}, {"LANG", "fr_FR.UTF-8"}}, "pl"},
      {{{"LANGUAGE", "zh_CN:ja::es"}, {"LANG", "fr_FR.UTF-8"}}, "es"},
      {{{"LANGUAGE", "zh_CN"}, {"LANG", "fr_FR.UTF-8"}}, "fr"},
      {{{"LANGUAGE", "pt"}, {"LC_ALL", "C"}}, "pt-BR"},
      {{{"LANGUAGE", ""}, {"LANG", "zh_CN.UTF-8"}}, "none"},
      {{{"LANGUAGE", "en:de"}}, "en"},
  };
  for (const auto& [variables, expected] : cases) {
    const auto& environment = variables;  // a lambda may not capture a structured binding in clang 14
    // Unset gives nullopt and set to nothing gives an empty string. The row with an empty LC_ALL
    // passes the second and must still reach LANG, giving de.
    const auto tags = environment_tags([&](std::string_view name) -> std::optional<std::string> {
      const auto it = environment.find(std::string(name));
      if (it == environment.end()) return std::nullopt;
      return it->second;
    });
    std::string described;
    for (const auto& [name, value] : environment) described += name + "=" + value + " ";
    EXPECT_EQ(code_of(first_match(tags)), expected) << described;
  }
}

TEST(LanguageChoice, BrowserListsTakeTheFirstSpoken) {
  // Order decides, not how exact a match is: in ja, fr-CA, de the result is fr although de would
  // match exactly.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"de-AT", "en-US"}, "de"}, {{"ja", "fr-CA", "de"}, "fr"}, {{"pt"}, "pt-BR"},
      {{"ja", "zh-CN"}, "none"},  {{}, "none"},
  };
  for (const auto& [tags, expected] : cases) EXPECT_EQ(code_of(first_match(tags)), expected) << tags.size();
}

}  // namespace
}  // namespace korvana::text
