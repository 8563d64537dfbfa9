#pragma once

#include <string_view>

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
};

}  // namespace korvana::platform
