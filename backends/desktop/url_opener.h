#pragma once
// Opens addresses and files with the desktop's opener (xdg-open), the address or path passed
// as one argument. Only http:// and https:// addresses with a host are opened
// (common/openable_address.h); anything else is ignored. A file to open is first kept in the
// data folder under its name.

#include <string>
#include <string_view>

#include "desktop/launcher.h"
#include "platform/browser.h"
#include "platform/file_system.h"

namespace korvana::desktop {

class UrlOpener final : public platform::Browser {
 public:
  UrlOpener(Launcher& launcher, platform::FileSystem& fs, std::string data_dir)
      : launcher_(launcher), fs_(fs), data_dir_(std::move(data_dir)) {}
  void open_url(std::string_view url) override;
  platform::Status open_file(std::string_view name, std::string_view contents) override;

 private:
  Launcher& launcher_;
  platform::FileSystem& fs_;
  std::string data_dir_;
};

}  // namespace korvana::desktop
