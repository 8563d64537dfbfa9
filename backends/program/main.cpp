// korvana: the app's command line. Without options it opens the window; `--headless` runs the
// headless backend on a script from standard input; `--script` draws a script's screens (the
// headless app drawn by the desktop's renderer); `--export`, `--export-csv` and `--import` back
// the save file up and restore it. The one place that puts two backends together.

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/system/launch_language.h"
#include "desktop/backup_commands.h"
#include "desktop/calendar_export.h"
#include "desktop/sync_commands.h"
#include "common/native/sync_settings.h"
#include "common/native/system_passwords.h"
#include "program/command_line.h"
#include "desktop/desktop_window.h"
#include "desktop/script_runner.h"
#include "desktop/system_services.h"
#include "headless/headless_app.h"
#include "platform/file_system.h"
#include "storage/posix_file_system.h"
#include "text/translate.h"

int main(int argc, char** argv) {
  using namespace korvana::desktop;
  using namespace korvana::program;
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = parse_command_line(args);
  if (!parsed.command_line) {
    std::cerr << "korvana: " << parsed.error << "\nTry 'korvana --help'.\n";
    return 2;
  }
  const CommandLine& c = *parsed.command_line;
  switch (c.mode) {
    case Mode::Help: std::cout << usage(); return 0;
    case Mode::Version: std::cout << "korvana " << KORVANA_VERSION << '\n'; return 0;
    case Mode::Headless:
      std::ios::sync_with_stdio(false);
      return korvana::headless::run_headless(c.app, std::cin, std::cout, std::cerr);
    case Mode::Script: {
      std::ifstream script(*c.script);
      if (!script) {
        std::cerr << "korvana: cannot read the script " << *c.script << '\n';
        return 2;
      }
      auto headless_app = [&c](std::ostream& out) -> std::unique_ptr<korvana::common::ScriptedApp> {
        return std::make_unique<korvana::headless::HeadlessApp>(c.app, out);
      };
      return run_script(c, headless_app, script, std::cout, std::cerr);
    }
    case Mode::Calendar:
      korvana::text::set_language(*korvana::text::language_of_code(
          korvana::common::launch_language(c.app.language, "en")));
      return export_calendar(c.app.data_dir, *c.calendar, std::cerr);
    case Mode::Export:
    case Mode::ExportCsv:
    case Mode::Import: {
      auto& fs = korvana::storage::posix_file_system();
      const BackupCommand command{c.app.data_dir, *c.backup_file};
      if (c.mode == Mode::Import) return run_import(fs, command, SystemClock(), c.yes, std::cin, std::cout, std::cerr);
      if (c.mode == Mode::ExportCsv) return run_export_csv(fs, command, std::cout, std::cerr);
      return run_export(fs, command, SystemClock(), std::cout, std::cerr);
    }
    case Mode::SyncLink:
    case Mode::Sync:
    case Mode::SyncUnlink: {
      SystemClock clock;
      auto& fs = korvana::storage::posix_file_system();
      // The folder of --settings, as the window and the headless app find it.
      const auto passwords = korvana::common::open_system_passwords(fs, korvana::common::config_dir(c.app));
      const SyncCommand command{fs, c.app.data_dir,
                                korvana::common::sync_ca_file(c.app.settings_file), *passwords, clock};
      if (c.mode == Mode::SyncLink) {
        return run_sync_link(command, {c.sync_url, c.sync_user}, std::cin, std::cout, std::cerr);
      }
      if (c.mode == Mode::Sync) return run_sync(command, std::cout, std::cerr);
      return run_sync_unlink(command, std::cout, std::cerr);
    }
    case Mode::Window: break;
  }
  return run_window(c, std::cerr);
}
