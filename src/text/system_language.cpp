/*
 * Collects the language tags of an environment in order of preference and picks the first that
 * names a language.
 */
#include "text/system_language.h"

namespace korvana::text {

std::optional<Language> first_match(std::span<const std::string> tags) {
  for (const std::string& tag : tags) {
    if (auto language = match_tag(tag)) return language;
  }
  return std::nullopt;
}

std::vector<std::string> environment_tags(
    const std::function<std::optional<std::string>(std::string_view)>& variable) {
  std::vector<std::string> tags;
  if (auto list = variable("LANGUAGE")) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      // Empty entries are skipped, so "de::fr" gives de and fr.
      if (colon != 0) tags.emplace_back(rest.substr(0, colon));
      // The last entry has to leave here, since npos + 1 wraps to 0 and would remove nothing.
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (auto value = variable(name); value && !value->empty()) {
      tags.push_back(*value);
      break;
    }
  }
  return tags;
}

}  // namespace korvana::text
