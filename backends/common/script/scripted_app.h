#pragma once
// An app driven line by line by a script, whose frames are recorded: what the desktop's
// screenshot runner draws (`korvana --script`). The headless app is one.

#include "common/canvas/keyboard_focus.h"
#include "common/script/open_overlays.h"
#include "common/canvas/recording_canvas.h"
#include "common/script/script_line.h"
#include "common/script/transcript.h"
#include "platform/device.h"

namespace korvana::common {

class ScriptedApp {
 public:
  virtual ~ScriptedApp() = default;
  // Runs one line of the script language.
  virtual LineProblem run_line(const ScriptLine& line) = 0;
  virtual const RecordingCanvas& canvas() const = 0;
  virtual const KeyboardFocus& focus() const = 0;
  virtual const OpenOverlays& open_overlays() const = 0;
  // The theme the app chose last.
  virtual platform::ThemeChoice theme() const = 0;
  virtual Transcript& transcript() = 0;
};

}  // namespace korvana::common
