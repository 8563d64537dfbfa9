#pragma once
// The command line of `korvana`: the window (no mode option), `--headless`, `--script`,
// `--calendar`, a backup command (`--export`, `--export-csv`, `--import`) or a sync command
// (`--sync-link`, `--sync`, `--sync-unlink`).

#include <optional>
#include <string>
#include <vector>

#include "program/app_options.h"
#include "desktop/art_catalogue.h"

namespace korvana::program {

enum class Mode {
  Window, Headless, Script, Calendar, Export, ExportCsv, Import, SyncLink, Sync, SyncUnlink, Help, Version
};

struct CommandLine {
  Mode mode = Mode::Window;
  common::Options app;                     // data folder, settings file, clock, system, seed
  std::optional<std::string> assets_dir;     // nothing: found beside the program
  std::optional<std::string> script;         // --script FILE
  std::optional<std::string> screenshots;    // --screenshots DIR
  std::optional<std::string> calendar;       // --calendar FILE
  bool measure = false;                      // --measure: timing and memory on stderr
  std::optional<desktop::Tone> theme;                // --theme light|dark; nothing: the desktop's
  std::optional<std::string> backup_file;    // --export, --export-csv or --import FILE
  bool yes = false;                          // --yes: restore without asking
  std::string sync_url;                      // --sync-link URL
  std::string sync_user;                     // --user NAME (--sync-link)
};

struct ParsedCommandLine {
  std::optional<CommandLine> command_line;  // nothing when malformed
  std::string error;
};

ParsedCommandLine parse_command_line(const std::vector<std::string>& args);

// $XDG_CONFIG_HOME/korvana/settings.ini, or ~/.config/korvana/settings.ini.
std::string default_settings_file();

// The text of `korvana --help`: the forms of the command line, then every option.
std::string usage();

}  // namespace korvana::program
