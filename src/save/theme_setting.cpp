/*
 * Keeps the theme choice as a plain number in the save file.
 */
#include "save/theme_setting.h"

namespace korvana::save {

platform::ThemeChoice read_theme(const SaveFile& file) {
  const double stored = file.read(keys::kTheme);
  if (stored == 1) return platform::ThemeChoice::Light;
  if (stored == 2) return platform::ThemeChoice::Dark;
  return platform::ThemeChoice::System;
}

void write_theme(SaveFile& file, platform::ThemeChoice choice) {
  // Stores the enumerator's own value, so Light must be 1 and Dark 2 to read back unchanged.
  file.write(keys::kTheme, static_cast<double>(static_cast<int>(choice)));
}

}  // namespace korvana::save
