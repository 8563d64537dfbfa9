#pragma once
// The voice coach's switch on the Coach screen, as kept in the save file: off unless stored as 1.

#include "save/save_file.h"

namespace korvana::save {

bool read_voice(const SaveFile& file);
void write_voice(SaveFile& file, bool on);

}  // namespace korvana::save
