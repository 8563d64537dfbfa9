/*
 * Maps a switch to a stored number; 2 or 0.5 reads as off.
 */
#include "save/voice_setting.h"

namespace korvana::save {

bool read_voice(const SaveFile& file) { return file.read(keys::kCoachVoice) == 1; }

void write_voice(SaveFile& file, bool on) { file.write(keys::kCoachVoice, on ? 1 : 0); }

}  // namespace korvana::save
