#pragma once
// Opens addresses and files with the desktop's opener (xdg-open), the address or path passed
// as one argument. Only http:// and https:// addresses with a host are opened
// (common/openable_address.h); anything else is ignored. A file to open is first kept in the
// data folder under its name. An export's files go to the export folder when one is given, else
// to the user's documents folder (documents_folder.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/launcher.h"
#include "platform/browser.h"
#include "platform/file_system.h"

namespace korvana::desktop {

class UrlOpener final : public platform::Browser {
 public:
  UrlOpener(Launcher& launcher, platform::FileSystem& fs, std::string data_dir,
            std::optional<std::string> export_dir)
      : launcher_(launcher), fs_(fs), data_dir_(std::move(data_dir)), export_dir_(std::move(export_dir)) {}
  void open_url(std::string_view url) override;
  platform::Status open_file(std::string_view name, std::string_view contents) override;
  platform::Status save_files(const std::vector<UserFile>& files, std::vector<std::string>& kept) override;

 private:
  Launcher& launcher_;
  platform::FileSystem& fs_;
  std::string data_dir_;
  std::optional<std::string> export_dir_;
};

}  // namespace korvana::desktop
