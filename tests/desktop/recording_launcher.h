#pragma once
// A launcher that starts nothing: it keeps each argv it was given and answers whether the
// program is installed; a test ends a started program with end().

#include <string>
#include <vector>

#include "desktop/launcher.h"

namespace korvana::testing {

class RecordingLauncher final : public desktop::Launcher {
 public:
  bool launch(const std::vector<std::string>& argv, Finished finished) override {
    launched.push_back(argv);
    if (installed) running.push_back(std::move(finished));
    return installed;
  }
  // The i-th started program ends, well or not.
  void end(std::size_t i, bool succeeded) { running.at(i)(succeeded); }
  std::vector<std::vector<std::string>> launched;
  std::vector<Finished> running;
  bool installed = true;
};

}  // namespace korvana::testing
