#pragma once
// The app in a window: the frame loop at 30 frames a second, taps from the mouse and touch,
// the overlays, and the stand-in services.

#include <ostream>

#include "program/command_line.h"

namespace korvana::desktop {

// Runs until the window is closed. Exit status 1, with a message, when there is no display or
// a font or art file is missing; nothing is written then.
int run_window(const program::CommandLine& command_line, std::ostream& err);

}  // namespace korvana::desktop
