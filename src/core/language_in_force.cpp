/*
 * Settles the app's language and puts it in force in the context, the text lookup and the device.
 */
#include "core/language_in_force.h"

#include "text/translate.h"

namespace korvana::core {

text::Language language_in_force(const platform::Device& device, std::optional<text::Language> chosen) {
  if (chosen) return *chosen;
  // A device code that matches no language gives English.
  return text::language_of_code(device.default_language()).value_or(text::Language::En);
}

void use_language(AppContext& ctx, std::optional<text::Language> chosen) {
  ctx.language = language_in_force(ctx.platform.device, chosen);
  text::set_language(ctx.language);
  ctx.platform.device.use_language(text::info(ctx.language).code);
}

std::string_view spoken_language() {
  // Taken from the text lookup, so it follows use_language.
  const text::Language language = text::language();
  return language == text::Language::Pseudo ? "en" : text::info(language).code;
}

}  // namespace korvana::core
