/*
 * Settles the language code of a launch from the option, the mode's default or the environment.
 */
#include "common/system/launch_language.h"

#include <cstdlib>

#include "text/system_language.h"

namespace korvana::common {

std::string system_language() {
  // An unset variable gives nothing, while one set to empty text gives an empty string, so the two
  // stay distinct for environment_tags.
  const auto tags = text::environment_tags([](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  });
  return std::string(text::info(text::first_match(tags).value_or(text::Language::En)).code);
}

std::string launch_language(const std::optional<std::string>& option, std::string_view mode_default) {
  // A given option wins even when it is "system"; any other text is returned as it stands.
  const std::string wanted = option.value_or(std::string(mode_default));
  return wanted == "system" ? system_language() : wanted;
}

}  // namespace korvana::common
