#pragma once
// What a run of the app is started with (`korvana --headless`, `--script` and the window, as
// the program's command line gives them): the data folder, the settings file, and for scripted
// runs the clock, the system and the random seed; and the default folders.

#include <optional>
#include <string>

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

// $XDG_DATA_HOME/korvana, or ~/.local/share/korvana.
std::string default_data_dir();

// $XDG_CONFIG_HOME/korvana, or ~/.config/korvana: settings.ini and the sync passwords' file.
std::string default_config_dir();
// The config folder of a run: the folder of its --settings file, else the default one.
std::string config_dir(const Options& options);

}  // namespace korvana::common
