#pragma once
// Opens addresses and files with the desktop's opener (xdg-open), the address or path passed
// as one argument. Only http:// and https:// addresses with a host are opened
// (common/openable_address.h); anything else is ignored. A file to open is first kept in the
// data folder under its name. When no opener starts, or it ends in failure (no browser, no
// program for the file), a message tells the user what to open by hand: the address, or the
// file's name and folder. An export's files go to the export folder when one is given, else
// to the user's documents folder (documents_folder.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/launcher.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"

namespace korvana::desktop {

class UrlOpener final : public platform::Browser {
 public:
  UrlOpener(Launcher& launcher, platform::FileSystem& fs, platform::Dialogs& dialogs,
            std::string data_dir, std::optional<std::string> export_dir)
      : launcher_(launcher),
        fs_(fs),
        dialogs_(dialogs),
        data_dir_(std::move(data_dir)),
        export_dir_(std::move(export_dir)) {}
  void open_url(std::string_view url) override;
  platform::Status open_file(std::string_view name, std::string_view contents) override;
  platform::Status save_files(const std::vector<UserFile>& files, std::vector<std::string>& kept) override;

 private:
  // Starts the opener on `target`; `failure` is shown when it cannot start or ends in failure.
  void open_or_tell(std::string target, std::string failure);

  Launcher& launcher_;
  platform::FileSystem& fs_;
  platform::Dialogs& dialogs_;
  std::string data_dir_;
  std::optional<std::string> export_dir_;
};

}  // namespace korvana::desktop
