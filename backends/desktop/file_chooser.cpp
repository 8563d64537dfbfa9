#include "desktop/file_chooser.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "common/overlays/pick_list.h"
#include "common/system/backup_finder.h"
#include "desktop/documents_folder.h"
#include "text/translate.h"

namespace korvana::desktop {
namespace {

// The system's choosers, titled in the language in force.
std::vector<std::vector<std::string>> choosers() {
  const std::string title(text::tr("Choose a backup to restore"));
  const std::string kind(text::tr("Backups and save files"));
  const std::string all(text::tr("All files"));
  return {
      {"zenity", "--file-selection", "--title=" + title, "--file-filter=" + kind + " | *.json *.ini",
       "--file-filter=" + all + " | *"},
      {"kdialog", "--title", title, "--getopenfilename", ".", "*.json *.ini|" + kind},
  };
}

// This program as the user can run it again: its real path, else its plain name.
std::string program_path() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  return n > 0 && static_cast<std::size_t>(n) < sizeof buffer ? std::string(buffer, static_cast<std::size_t>(n))
                                                              : std::string("korvana");
}

// The folder as the user reads it: the home folder as "~".
std::string shown_folder(const std::string& folder) {
  const char* home = std::getenv("HOME");
  const std::string h = home != nullptr ? home : "";
  if (!h.empty() && h != "/" && folder.compare(0, h.size(), h) == 0 &&
      (folder.size() == h.size() || folder[h.size()] == '/')) {
    // Appended rather than "~" + substr(), which GCC 12 at -O3 warns of falsely (-Wrestrict),
    // failing the release build.
    std::string shown = "~";
    shown.append(folder, h.size());
    return shown;
  }
  return folder;
}

}  // namespace

void FileChooser::choose(int id) {
  std::vector<std::string> folders;
  if (export_dir_) folders.push_back(*export_dir_);
  folders.push_back(documents_folder(launcher_, data_dir_));
  folders.push_back(data_dir_);
  const std::vector<common::FoundBackup> found = common::find_backups(folders);
  if (found.empty()) return choose_elsewhere(id);

  std::vector<overlay::PickList::Row> rows;
  for (const common::FoundBackup& b : found) rows.push_back({b.name, shown_folder(b.folder)});
  overlay::PickList list = overlay::backup_list(std::move(rows), measure_);
  const std::size_t shown = std::min(found.size(), overlay::PickList::kMaxRows);
  overlays_.open(std::move(list), [this, id, found, shown](std::size_t choice) {
    if (choice < shown) {
      return dialogs_.file_picked(id, platform::Dialogs::PickedFile{found[choice].name, found[choice].path});
    }
    if (choice == shown + 1) return choose_elsewhere(id);
    dialogs_.file_picked(id, std::nullopt);
  });
}

void FileChooser::choose_elsewhere(int id) {
  for (const auto& argv : choosers()) {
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
  // TRANSLATORS: %s is the program's path; "--import FILE" is the command line, as typed.
  dialogs_.show_message(text::fill(
      text::tr("No file chooser is installed (zenity or kdialog). To restore a backup, run\r\n%s --import FILE"),
      {program_path()}));
  dialogs_.file_picked(id, std::nullopt);
}

}  // namespace korvana::desktop
