#pragma once
// The desktop's file picker for a restore: zenity's or kdialog's file chooser, whichever is
// installed, started with fixed arguments and no shell. Without either, a message gives the
// command line that restores a file.

#include <string>

#include "common/overlay_dialogs.h"
#include "desktop/launcher.h"

namespace korvana::desktop {

class FileChooser {
 public:
  FileChooser(Launcher& launcher, overlay::OverlayDialogs& dialogs)
      : launcher_(launcher), dialogs_(dialogs) {}
  // Answers pick request `id` through dialogs.file_picked once the user has chosen.
  void choose(int id);

 private:
  Launcher& launcher_;
  overlay::OverlayDialogs& dialogs_;
};

}  // namespace korvana::desktop
