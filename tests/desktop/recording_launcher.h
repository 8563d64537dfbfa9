#pragma once
// A launcher that starts nothing: it keeps each argv it was given and answers whether the
// program is installed; a test ends a started program with end().

#include <optional>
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
  bool launch_reading(const std::vector<std::string>& argv, Read read) override {
    launched.push_back(argv);
    if (installed) reading.push_back(std::move(read));
    return installed;
  }
  std::optional<std::string> output_of(const std::vector<std::string>& argv) override {
    launched.push_back(argv);
    if (!installed) return std::nullopt;
    return output;
  }
  // The i-th started program ends, well or not.
  void end(std::size_t i, bool succeeded) { running.at(i)(succeeded); }
  std::vector<std::vector<std::string>> launched;
  std::vector<Finished> running;
  std::vector<Read> reading;   // the programs whose output is read, in the order started
  std::string output;          // what output_of() answers while installed
  bool installed = true;
};

}  // namespace korvana::testing
