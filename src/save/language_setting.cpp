/*
 * Converts the language choice to its stored code and back; no choice is written as the key's own
 * fallback text.
 */
#include "save/language_setting.h"

namespace korvana::save {

std::optional<text::Language> read_language_choice(const SaveFile& file) {
  return text::language_of_code(file.read(keys::kLanguage));
}

void write_language_choice(SaveFile& file, std::optional<text::Language> choice) {
  file.write(keys::kLanguage, choice ? text::info(*choice).code : keys::kLanguage.fallback);
}

}  // namespace korvana::save
