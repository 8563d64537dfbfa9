#pragma once
// The language a launch asks for, before any choice made in the app.

#include <optional>
#include <string>
#include <string_view>

namespace korvana::common {

// The code ("de", "pt-BR", "en") of the language the environment asks for (LANGUAGE, then the
// first set of LC_ALL, LC_MESSAGES and LANG); "en" when none of Korvana's is asked for.
std::string system_language();

// `option` (--language: "system" or a language's code), else `mode_default` (the same kind of
// text), with "system" resolved to system_language().
std::string launch_language(const std::optional<std::string>& option, std::string_view mode_default);

}  // namespace korvana::common
