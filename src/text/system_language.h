#pragma once
// The language a system asks for, from its environment or a browser's list of languages.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/language.h"

namespace korvana::text {

// The first of `tags` that matches a language (match_tag); nothing when none does.
std::optional<Language> first_match(std::span<const std::string> tags);

// The environment's tags in the order they count: each entry of LANGUAGE (a colon-separated
// list), then the locale of messages, which is the first set one of LC_ALL, LC_MESSAGES and
// LANG. `variable` returns a variable's value, or nothing when it is not set.
std::vector<std::string> environment_tags(
    const std::function<std::optional<std::string>(std::string_view)>& variable);

}  // namespace korvana::text
