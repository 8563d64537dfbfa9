#pragma once
// The colour theme chosen on the settings screen, as kept in the save file.

#include "platform/device.h"
#include "save/save_file.h"

namespace korvana::save {

// Any stored number that names no theme reads as System.
platform::ThemeChoice read_theme(const SaveFile& file);
void write_theme(SaveFile& file, platform::ThemeChoice choice);

}  // namespace korvana::save
