#include "desktop/file_chooser.h"

#include <vector>

namespace korvana::desktop {
namespace {

const std::vector<std::vector<std::string>> kChoosers{
    {"zenity", "--file-selection", "--title=Choose a backup to restore",
     "--file-filter=Backups and save files | *.json *.ini", "--file-filter=All files | *"},
    {"kdialog", "--title", "Choose a backup to restore", "--getopenfilename", ".",
     "*.json *.ini|Backups and save files"},
};

}  // namespace

void FileChooser::choose(int id) {
  for (const auto& argv : kChoosers) {
    const bool started = launcher_.launch_reading(argv, [this, id](bool succeeded, std::string out) {
      while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
      // Both exit with status 1 when the user closes the chooser without a file.
      if (!succeeded || out.empty()) return dialogs_.file_picked(id, std::nullopt);
      const std::size_t slash = out.rfind('/');
      dialogs_.file_picked(id, platform::Dialogs::PickedFile{
                                   slash == std::string::npos ? out : out.substr(slash + 1), out});
    });
    if (started) return;
  }
  dialogs_.show_message(
      "No file chooser is installed (zenity or kdialog). To restore a backup, run\r\n"
      "korvana --import FILE");
  dialogs_.file_picked(id, std::nullopt);
}

}  // namespace korvana::desktop
