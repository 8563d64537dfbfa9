#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace korvana::platform {

class Browser {
 public:
  virtual ~Browser() = default;
  // Hands an address to the system browser or store; the result is not reported.
  virtual void open_url(std::string_view url) = 0;
  // Keeps `contents` as the file `name` where the app keeps its files and hands it to the
  // system's opener (on the web: a download, or the share sheet). A file that cannot be kept is
  // reported and nothing is opened; what the opener then does is not reported.
  virtual Status open_file(std::string_view name, std::string_view contents) = 0;

  struct UserFile {
    std::string name;  // the name it should have, "korvana-backup-2025-02-01.json"
    std::string contents;
  };
  // Keeps files for the user where the user keeps documents (an export), each written whole
  // under its name or, when that is taken, under the name with "-2", "-3", ... before its
  // extension: never over an existing file. `kept` gets where each went, as the user finds it,
  // or stays empty where the platform shows the user itself (a download). A failure keeps none
  // of the files.
  virtual Status save_files(const std::vector<UserFile>& files, std::vector<std::string>& kept) = 0;
};

}  // namespace korvana::platform
