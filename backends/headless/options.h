#pragma once
// Command-line options of `korvana --headless`.

#include <optional>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/device.h"

namespace korvana::headless {

struct Options {
  std::string data_dir;                        // where savedata.ini lives
  std::optional<std::string> settings_file;    // nothing: built-in settings
  std::optional<platform::DateTime> clock;     // nothing: the real time at start
  platform::OsKind os = platform::OsKind::Other;
  unsigned long long seed = 1;
};

struct ParsedOptions {
  std::optional<Options> options;  // nothing when the arguments are malformed
  std::string error;
};

// Parses the arguments after `--headless`.
ParsedOptions parse_options(const std::vector<std::string>& args);

// $XDG_DATA_HOME/korvana, or ~/.local/share/korvana.
std::string default_data_dir();

}  // namespace korvana::headless
