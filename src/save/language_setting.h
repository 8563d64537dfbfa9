#pragma once
// The language chosen on the settings screen, as kept in the save file.

#include <optional>

#include "save/save_file.h"
#include "text/language.h"

namespace korvana::save {

// Nothing for "system" and for any stored text that is no language's code.
std::optional<text::Language> read_language_choice(const SaveFile& file);
// Nothing stores "system".
void write_language_choice(SaveFile& file, std::optional<text::Language> choice);

}  // namespace korvana::save
