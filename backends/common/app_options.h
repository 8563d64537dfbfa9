#pragma once
// The options every run of the app takes on the command line (`korvana --headless`,
// `--script` and the window): the data folder, the settings file, and for scripted runs the
// clock, the system and the random seed.

#include <optional>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/device.h"

namespace korvana::common {

struct Options {
  std::string data_dir;                        // where savedata.ini lives
  std::optional<std::string> settings_file;    // nothing: built-in settings
  std::optional<std::string> export_dir;       // --export-dir: where Export keeps its files
  std::optional<platform::DateTime> clock;     // nothing: the real time at start
  platform::OsKind os = platform::OsKind::Other;
  unsigned long long seed = 1;
  bool reduced_motion = false;                 // --reduced-motion: the device asks for it
  std::optional<std::string> language;         // --language: system or a code; nothing: the mode's
};

struct ParsedOptions {
  std::optional<Options> options;  // nothing when the arguments are malformed
  std::string error;
};

// What --language takes, as its error message says it.
inline constexpr const char* kLanguageCodes = "takes system, en, de, fr, es, it, pt-BR or pl";

// Parses the arguments after the mode option.
ParsedOptions parse_options(const std::vector<std::string>& args);

// $XDG_DATA_HOME/korvana, or ~/.local/share/korvana.
std::string default_data_dir();

// $XDG_CONFIG_HOME/korvana, or ~/.config/korvana: settings.ini and the sync passwords' file.
std::string default_config_dir();
// The config folder of a run: the folder of its --settings file, else the default one.
std::string config_dir(const Options& options);

}  // namespace korvana::common
