/*
 * Sorts the program's arguments into one mode with the values it needs, and builds the help text.
 * A line containing a sync command is read whole by parse_sync_command. Any other line goes
 * through one pass in parse_command_line, which keeps the options of the window, scripts, calendar
 * and backups and collects the remaining arguments, in order, for parse_options to read or reject.
 * Checks on combinations run after that pass, so they do not depend on the order of the options.
 * The first error ends the parse with a message and no command line.
 */
#include "program/command_line.h"

#include <algorithm>
#include <set>

namespace korvana::program {

namespace {

// Written by hand and not derived from the parser: a new option has to be added here, in
// kOptionHelp and in the code that reads it.
const char* const kSynopsis =
    "usage: korvana [--data-dir DIR] [--settings FILE] [--assets DIR] [--os ios|other] [--measure]\n"
    "               [--theme light|dark|system] [--reduced-motion] [--export-dir DIR]\n"
    "               [--language CODE]\n"
    "       korvana --script FILE [--screenshots DIR] [--data-dir DIR] [--settings FILE]\n"
    "               [--assets DIR] [--clock T] [--os ios|other] [--seed N]\n"
    "               [--theme light|dark|system] [--reduced-motion] [--language CODE]\n"
    "       korvana --headless [--data-dir DIR] [--clock T] [--os ios|other] [--settings FILE]\n"
    "               [--seed N] [--reduced-motion] [--export-dir DIR] [--language CODE] < script\n"
    "       korvana --calendar FILE [--data-dir DIR] [--language CODE]\n"
    "       korvana --export FILE [--data-dir DIR]\n"
    "       korvana --export-csv FILE [--data-dir DIR]\n"
    "       korvana --import FILE [--data-dir DIR] [--yes]\n"
    "       korvana --sync-link URL --user NAME [--data-dir DIR] [--settings FILE]\n"
    "       korvana --sync [--data-dir DIR] [--settings FILE]\n"
    "       korvana --sync-unlink [--data-dir DIR] [--settings FILE]\n"
    "       korvana --help | --version\n"
    "Without --headless or --script the app opens in a window.\n";

// One row for each option: how it is written, and what it does (lines after the first are
// indented under the first).
struct OptionHelp {
  const char* option;
  const char* text;
};

// Printed in this order. A '\n' inside a text starts a continuation line, which usage() indents,
// so the texts carry no padding of their own.
constexpr OptionHelp kOptionHelp[] = {
    {"--data-dir DIR", "the save file, reminder schedule and outbox (default\n"
                       "$XDG_DATA_HOME/korvana, else ~/.local/share/korvana)"},
    {"--settings FILE", "the settings file (the window's default: $XDG_CONFIG_HOME/korvana/\n"
                        "settings.ini, else ~/.config/korvana/settings.ini; scripts: built-in)"},
    {"--assets DIR", "the art: DIR/sprites.ini and DIR/sprites/*.svg"},
    {"--os ios|other", "the operating system the app sees, which picks the store page that\n"
                       "More Apps opens (default other)"},
    {"--measure", "print the time to the first frame, CPU time and peak memory"},
    {"--script FILE", "run a script of the headless language in the desktop renderer,\n"
                      "without a window"},
    {"--screenshots DIR", "where the script's `shot NAME` lines write DIR/NAME.png"},
    {"--clock T", "the local clock at start, e.g. 2025-02-01T10:00:00 (default the real\n"
                  "time; --script and --headless only)"},
    {"--seed N", "seed of the app's random choices (default 1; --script and --headless only)"},
    {"--theme T", "light or dark in place of the desktop's colour scheme (system: the\n"
                  "desktop's; scripts: light); the theme chosen in the app comes first"},
    {"--reduced-motion", "the main menu's icon stands still, whatever the desktop's setting"},
    {"--language CODE", "the app's language: system, en, de, fr, es, it, pt-BR or pl (the\n"
                        "window's default: system, from LANGUAGE, LC_ALL, LC_MESSAGES, LANG;\n"
                        "--headless, --script, --calendar: en); the language chosen in the\n"
                        "app comes first. The command line itself speaks English"},
    {"--export-dir DIR", "where Export on the history screen keeps its files (default: the\n"
                         "documents folder, else ~/Documents, else the data folder)"},
    {"--calendar FILE", "write the next training day as an iCalendar file and exit (exit 1:\n"
                        "none yet; --data-dir and --language only)"},
    {"--headless", "run on a script from standard input and print a transcript"},
    {"--export FILE", "write a backup of the save file to FILE (JSON)"},
    {"--export-csv FILE", "write the training days to FILE as CSV, for spreadsheets"},
    {"--import FILE", "restore the save file from a backup or a copy of savedata.ini;\n"
                      "shows what FILE holds and asks first (a data folder linked for sync\n"
                      "keeps its days and adds the backup's)"},
    {"--yes", "restore without asking (--import only)"},
    {"--sync-link URL", "link the data folder to the WebDAV folder URL (https://, or http://\n"
                        "to this computer only) and sync once; the password is the first line\n"
                        "of standard input, or asked for at a terminal"},
    {"--user NAME", "the user name on the server (--sync-link only)"},
    {"--sync", "sync the linked data folder once (exit 1: not linked)"},
    {"--sync-unlink", "forget the link and its password; the server keeps its files"},
    {"--help", "print this help"},
    {"--version", "print the version"},
};

// Where the descriptions start, counting the two leading spaces. An option of up to 18 characters
// fits with at least one space after it; the longest now, such as "--screenshots DIR", has 17.
constexpr std::size_t kOptionColumn = 21;

}  // namespace

std::string usage() {
  std::string text = kSynopsis;
  for (const OptionHelp& row : kOptionHelp) {
    std::string line = std::string("  ") + row.option;
    // Pads to the column, or by a single space when the option already reaches it, which also
    // keeps the unsigned subtraction from wrapping. "  --data-dir DIR" is 16 characters long and
    // gets 5 spaces.
    line.append(line.size() < kOptionColumn ? kOptionColumn - line.size() : 1, ' ');
    for (const char* c = row.text; *c; ++c) {
      line += *c;
      if (*c == '\n') line.append(kOptionColumn, ' ');
    }
    text += line + '\n';
  }
  return text + "The script language is described in docs/headless.md and docs/desktop.md.\n";
}

// Shared by the window and the sync commands, so that without --settings both use the same file.
std::string default_settings_file() { return common::default_config_dir() + "/settings.ini"; }

namespace {

// Returns nothing for any other word, so the parser uses it both to recognise a backup command and
// to learn its mode.
std::optional<Mode> backup_mode(const std::string& option) {
  if (option == "--export") return Mode::Export;
  if (option == "--export-csv") return Mode::ExportCsv;
  if (option == "--import") return Mode::Import;
  return std::nullopt;
}

// A backup command takes the data folder and, for --import, --yes; nothing else.
std::string check_backup_options(const CommandLine& c, const std::vector<std::string>& rest) {
  // The pass has already taken these options out of `rest`, so they can only be noticed through
  // the fields they set.
  if (c.assets_dir || c.script || c.screenshots || c.measure || c.theme || c.calendar) {
    return "--export, --export-csv and --import: one at a time, without the window's options";
  }
  if (c.yes && c.mode != Mode::Import) return "--yes: only for --import";
  // Steps over option and value pairs, looking at the options only. A final `--data-dir` with no
  // value passes here and is refused later by parse_options. An option such as `--os` must be
  // stopped here, as parse_options would accept it.
  for (std::size_t i = 0; i < rest.size(); i += 2) {
    if (rest[i] != "--data-dir" && rest[i] != "--language") {
      return rest[i] + ": not an option of --export, --export-csv or --import";
    }
  }
  return {};
}

std::optional<Mode> sync_mode(const std::string& option) {
  if (option == "--sync-link") return Mode::SyncLink;
  if (option == "--sync") return Mode::Sync;
  if (option == "--sync-unlink") return Mode::SyncUnlink;
  return std::nullopt;
}

// A sync command takes --data-dir and --settings besides; --sync-link also its URL and --user.
ParsedCommandLine parse_sync_command(const std::vector<std::string>& args) {
  // The default mode, Window, means here that no sync command has been seen yet; the test for a
  // second command relies on it.
  CommandLine c;
  std::vector<std::string> rest;
  bool user_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto mode = sync_mode(a);
    const bool valued = a == "--sync-link" || a == "--user";
    // Checked before either branch below reads `args[++i]`, so those reads stay within the list,
    // and an empty URL or user name is refused as well.
    if (valued && (i + 1 == args.size() || args[i + 1].empty())) return {std::nullopt, a + ": needs a value"};
    if (mode) {
      if (c.mode != Mode::Window) return {std::nullopt, a + ": one of --sync-link, --sync, --sync-unlink at a time"};
      c.mode = *mode;
      if (valued) c.sync_url = args[++i];
    } else if (a == "--user") {
      c.sync_user = args[++i];
      user_given = true;
    } else if (a == "--data-dir" || a == "--settings") {
      rest.push_back(a);
      // A missing value is not reported here: the option goes on alone, and parse_options answers
      // that it needs a value.
      if (i + 1 < args.size()) rest.push_back(args[++i]);
    } else {
      return {std::nullopt, a + ": not an option of --sync-link, --sync or --sync-unlink"};
    }
  }
  // These two checks wait until the loop is over because `--user` may stand before or after
  // `--sync-link`.
  if (c.mode == Mode::SyncLink && !user_given) return {std::nullopt, "--sync-link: needs --user NAME"};
  if (c.mode != Mode::SyncLink && user_given) return {std::nullopt, "--user: only for --sync-link"};
  auto parsed = parse_options(rest);
  if (!parsed.options) return {std::nullopt, parsed.error};
  c.app = *parsed.options;
  if (!c.app.settings_file) c.app.settings_file = default_settings_file();
  return {c, {}};
}

// Where `--headless` stands among the arguments as an option (not as the value of one), which
// may be anywhere: `--data-dir DIR --headless` runs as `--headless --data-dir DIR` does.
std::optional<std::size_t> headless_at(const std::vector<std::string>& args) {
  // The options whose next argument is skipped as their value: in `--data-dir --headless` the
  // second word is a folder name, not the mode. A new option that takes a value must be added here
  // too. The sync options can be left out, since lines with them never reach this function.
  static const std::set<std::string> kValued = {
      "--data-dir", "--settings", "--clock",  "--os",     "--seed",       "--export-dir", "--language", "--assets",
      "--script",   "--screenshots", "--calendar", "--theme", "--export", "--export-csv", "--import"};
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--headless") return i;
    if (kValued.contains(args[i])) ++i;
  }
  return std::nullopt;
}

}  // namespace

ParsedCommandLine parse_command_line(const std::vector<std::string>& args) {
  // Comes first because sync commands have their own, shorter set of options; the pass below does
  // not know them.
  if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return sync_mode(a).has_value(); })) {
    return parse_sync_command(args);
  }
  CommandLine c;
  // Both count only when they are the sole argument. Beside other options they fall through to
  // parse_options, which does not know them. Their early return leaves `app` at its defaults, as
  // parse_options has not run.
  if (args.size() == 1 && args[0] == "--help") c.mode = Mode::Help;
  if (args.size() == 1 && args[0] == "--version") c.mode = Mode::Version;
  if (c.mode != Mode::Window) return {c, {}};
  // Found before the pass because the mode decides how every other argument is read, including
  // those in front of `--headless`.
  const std::optional<std::size_t> headless = headless_at(args);
  if (headless) c.mode = Mode::Headless;

  std::vector<std::string> rest;
  bool timed = false;  // --clock or --seed, which only scripts take
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Drops the mode option itself. Without `--headless` the optional is empty and equals no
    // index, so nothing is skipped. A second `--headless` is not skipped and ends in `rest`, where
    // parse_options rejects it.
    if (i == headless) continue;
    const std::string& a = args[i];
    // In a headless run these options are not picked out. They land in `rest`, and parse_options
    // reports them as unknown.
    const bool own = c.mode != Mode::Headless &&
                     (a == "--assets" || a == "--script" || a == "--screenshots" ||
                      a == "--calendar");
    if (own) {
      if (i + 1 == args.size() || args[i + 1].empty()) return {std::nullopt, a + ": needs a value"};
      const std::string& v = args[++i];
      (a == "--assets"   ? c.assets_dir
       : a == "--script" ? c.script
       : a == "--calendar" ? c.calendar
                           : c.screenshots) = v;
    } else if (a == "--theme" && c.mode != Mode::Headless) {
      // A missing value becomes an empty string, which the check below refuses with the same
      // message as a wrong one.
      const std::string v = i + 1 < args.size() ? args[++i] : "";
      if (v != "light" && v != "dark" && v != "system") {
        return {std::nullopt, "--theme: takes light, dark or system"};
      }
      // "system" sets nothing, as an empty `theme` already means the desktop's own.
      if (v != "system") c.theme = v == "dark" ? desktop::Tone::Dark : desktop::Tone::Light;
    } else if (const auto mode = backup_mode(a); mode && c.mode != Mode::Headless) {
      if (i + 1 == args.size() || args[i + 1].empty()) return {std::nullopt, a + ": needs a file"};
      // `backup_file` doubles as the mark that a backup command was seen, so repeating the same
      // command is refused too.
      if (c.backup_file) return {std::nullopt, a + ": one of --export, --export-csv, --import at a time"};
      c.mode = *mode;
      c.backup_file = args[++i];
    } else if (a == "--yes" && c.mode != Mode::Headless) {
      c.yes = true;
    } else if (a == "--measure" && c.mode != Mode::Headless) {
      c.measure = true;
    } else {
      // Options and their values arrive here one by one and keep their order, which lets
      // parse_options pair them up again.
      timed = timed || a == "--clock" || a == "--seed";
      rest.push_back(a);
    }
  }
  // Must run before the script and calendar modes are set below: check_backup_options refuses both
  // options beside a backup command, so neither can replace its mode.
  if (c.backup_file || c.yes) {
    if (!c.backup_file) return {std::nullopt, "--yes: only for --import"};
    if (auto error = check_backup_options(c, rest); !error.empty()) return {std::nullopt, error};
  }
  if (c.script) c.mode = Mode::Script;
  if (c.calendar) {
    // An odd count means a flag or an option without its value, so `--calendar F --reduced-motion`
    // fails here with one leftover argument. An empty `rest` passes.
    bool only_data_dir_and_language = rest.size() % 2 == 0;
    for (std::size_t i = 0; i < rest.size(); i += 2) {
      only_data_dir_and_language = only_data_dir_and_language && (rest[i] == "--data-dir" || rest[i] == "--language");
    }
    if (c.script || c.assets_dir || c.screenshots || c.measure || !only_data_dir_and_language) {
      return {std::nullopt, "--calendar FILE: takes only --data-dir DIR and --language CODE besides"};
    }
    c.mode = Mode::Calendar;
  }
  if (c.screenshots && !c.script) return {std::nullopt, "--screenshots: needs --script FILE"};
  // Relies on the script mode having been set above; tested earlier, `--script F --seed 3` would
  // still count as a window run and be refused.
  if (c.mode == Mode::Window && timed) {
    return {std::nullopt, "--clock and --seed: only for --script and --headless runs"};
  }
  auto parsed = parse_options(rest);
  if (!parsed.options) return {std::nullopt, parsed.error};
  c.app = *parsed.options;
  // Only the window gets the default file here. Script and headless runs keep the field unset,
  // which the help text describes as built-in settings for scripts.
  if (c.mode == Mode::Window && !c.app.settings_file) c.app.settings_file = default_settings_file();
  return {c, {}};
}

}  // namespace korvana::program
