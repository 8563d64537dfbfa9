#pragma once
// `korvana --export`, `--export-csv` and `--import`: the backup functions on the data folder's
// save file, with messages for a person at a terminal.
//
// Exit status: 0 done; 1 the restore was declined; 2 the file could not be written, or the
// backup was refused (the message names what is wrong). On 1 and 2 the save file is unchanged.

#include <iosfwd>
#include <string>

#include "platform/clock.h"
#include "platform/file_system.h"

namespace korvana::desktop {

struct BackupCommand {
  std::string data_dir;  // holds savedata.ini
  std::string file;      // the backup written or read
};

int run_export(platform::FileSystem& fs, const BackupCommand& command, const platform::Clock& clock,
               std::ostream& out, std::ostream& err);
int run_export_csv(platform::FileSystem& fs, const BackupCommand& command, std::ostream& out,
                   std::ostream& err);
// Asks on `in` before it replaces anything, unless `yes`.
int run_import(platform::FileSystem& fs, const BackupCommand& command, const platform::Clock& clock, bool yes,
               std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace korvana::desktop
