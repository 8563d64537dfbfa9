#pragma once
// `korvana --script FILE --screenshots DIR`: a script of the headless language run on a scripted
// app (the program hands in the headless one, so dialog answers and the transcript are the
// headless backend's), drawn by the desktop renderer without a window. The extra line `shot NAME` writes DIR/NAME.png of the
// last drawn frame, with the overlay of a number dialog or message box the app has open, and
// prints where each text, sprite and shape of it landed (docs/desktop.md).

#include <functional>
#include <istream>
#include <memory>
#include <ostream>

#include "common/script/scripted_app.h"
#include "program/command_line.h"

namespace korvana::desktop {

// Exit status: 0; 1 when a font or art file is missing or a picture cannot be written; 2 for a
// malformed line.
// `make_app` makes the app, its transcript on `out`, once the renderer is ready.
using MakeScriptedApp = std::function<std::unique_ptr<common::ScriptedApp>(std::ostream& out)>;
int run_script(const program::CommandLine& command_line, const MakeScriptedApp& make_app,
               std::istream& script, std::ostream& out, std::ostream& err);

// A shot's name: letters, digits, '-' and '_', 1 to 64 of them.
bool valid_shot_name(std::string_view name);

}  // namespace korvana::desktop
