#pragma once
// A launcher that starts nothing: it keeps each argv it was given and answers whether the
// program is installed.

#include <string>
#include <vector>

#include "desktop/launcher.h"

namespace korvana::testing {

class RecordingLauncher final : public desktop::Launcher {
 public:
  bool launch(const std::vector<std::string>& argv) override {
    launched.push_back(argv);
    return installed;
  }
  std::vector<std::vector<std::string>> launched;
  bool installed = true;
};

}  // namespace korvana::testing
