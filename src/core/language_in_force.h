#pragma once
// Which language the app speaks: the one chosen in the app, else the device's default (the
// launch's --language, else the system's), else English.

#include <optional>

#include "core/context.h"
#include "text/language.h"

namespace korvana::core {

text::Language language_in_force(const platform::Device& device, std::optional<text::Language> chosen);

// Makes the language in force the app's (`ctx.language`) and the one every text is looked up
// in, and hands it to the backend.
void use_language(AppContext& ctx, std::optional<text::Language> chosen);

// The code of the language in force ("de", "pt-BR"), by which a voice is chosen; "en" for the
// pseudo-language.
std::string_view spoken_language();

}  // namespace korvana::core
