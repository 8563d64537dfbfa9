#pragma once
// The desktop's file picker for a restore. It first lists the backups this app wrote into the
// folders where it keeps files (the export folder, the documents folder, the data folder), and
// offers the system's chooser beside them: zenity's or kdialog's, whichever is installed,
// started with fixed arguments and no shell. Without a chooser, a message gives the command
// line that restores a file, naming this program by its real path.

#include <optional>
#include <string>

#include "common/overlays/overlay_dialogs.h"
#include "common/overlays/overlay_stack.h"
#include "desktop/launcher.h"

namespace korvana::desktop {

class FileChooser {
 public:
  FileChooser(Launcher& launcher, overlay::OverlayDialogs& dialogs, overlay::OverlayStack& overlays,
              const overlay::TextMeasure& measure, std::string data_dir,
              std::optional<std::string> export_dir)
      : launcher_(launcher),
        dialogs_(dialogs),
        overlays_(overlays),
        measure_(measure),
        data_dir_(std::move(data_dir)),
        export_dir_(std::move(export_dir)) {}
  // Answers pick request `id` through dialogs.file_picked once the user has chosen.
  void choose(int id);

 private:
  // The system's chooser, or the message when there is none.
  void choose_elsewhere(int id);

  Launcher& launcher_;
  overlay::OverlayDialogs& dialogs_;
  overlay::OverlayStack& overlays_;
  const overlay::TextMeasure& measure_;
  std::string data_dir_;
  std::optional<std::string> export_dir_;
};

}  // namespace korvana::desktop
