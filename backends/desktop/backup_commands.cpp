/*
 * Carries out exports and restores of the save file for the command line, with file system, clock
 * and streams passed in by the caller. Both exports share one path: open the save, turn its
 * document into text, write that text and report the number of days. A restore loads the backup
 * first, so one that is refused ends the run before the save is opened. It then shows what the
 * backup holds, asks unless told not to, and applies it last.
 */
#include "desktop/backup_commands.h"

#include <istream>
#include <ostream>

#include "backup/csv_export.h"
#include "backup/json_backup.h"
#include "backup/restore.h"
#include "storage/ini_file.h"
#include "sync/linked_restore.h"
#include "save/keys.h"

namespace korvana::desktop {
namespace {

std::string save_path(const BackupCommand& command) {
  return command.data_dir + "/" + std::string(save::kFileName);
}

// Writes what `make` makes of the save file to the command's file.
template <class Make>
int export_with(platform::FileSystem& fs, const BackupCommand& command, Make make,
                std::ostream& out, std::ostream& err) {
  storage::IniFile store(fs, save_path(command));
  store.open();
  // The whole text is made before the target file is touched. `make` gets the document and returns
  // the bytes, which is all that differs between JSON and CSV.
  const std::string bytes = make(store.document());
  const platform::Status written = backup::write_export(fs, command.file, bytes);
  if (!written.is_ok()) {
    err << "korvana: cannot write " << command.file << ": " << written.message() << '\n';
    return 2;
  }
  // The number of days is counted in the save's document, not read back from the file written.
  out << "Wrote " << backup::days_text(backup::preview_of(store.document()).days) << " to " << command.file
      << '\n';
  return 0;
}

// The end of the input counts as no, so an unattended run without `yes` changes nothing. An empty
// line or any other word is a no as well.
bool agreed(std::istream& in) {
  std::string answer;
  if (!std::getline(in, answer)) return false;
  return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes" || answer == "YES";
}

}  // namespace

int run_export(platform::FileSystem& fs, const BackupCommand& command, const platform::Clock& clock,
               std::ostream& out, std::ostream& err) {
  // The lambda can hold this by reference because export_with calls it before returning.
  const std::string exported = platform::format_iso_local(clock.now());
  return export_with(
      fs, command, [&](const storage::IniDocument& doc) { return backup::export_json(doc, exported); },
      out, err);
}

int run_export_csv(platform::FileSystem& fs, const BackupCommand& command, std::ostream& out,
                   std::ostream& err) {
  return export_with(fs, command, backup::export_csv, out, err);
}

int run_import(platform::FileSystem& fs, const BackupCommand& command, const platform::Clock& clock, bool yes,
               std::istream& in, std::ostream& out, std::ostream& err) {
  const platform::Result<backup::Restore> restore = backup::load_restore(fs, command.file);
  if (!restore) {
    err << "korvana: cannot restore from " << command.file << ": " << restore.message() << '\n';
    return 2;
  }
  storage::IniFile store(fs, save_path(command));
  store.open();
  const backup::Preview& p = restore->preview;
  // Shown even with `yes`, so the output of an unattended restore still tells what was in the
  // backup.
  out << backup::preview_text(p, command.file) << '\n';
  if (!yes) {
    // The question fits what the restore will do: with a merge it speaks of the backup alone, with
    // a replacement it also gives the days now in the save. The prompt ends without a line break,
    // so it is flushed to be visible before the answer is read.
    out << (sync::restore_merges(store)
                ? backup::merge_question(p, command.file)
                : backup::replace_question(backup::preview_of(store.document()).days, p, command.file))
        << " [y/N] " << std::flush;
    if (!agreed(in)) {
      out << "Nothing was changed.\n";
      return 1;
    }
  }
  // Stays empty unless restore_here names a copy of the earlier save; the last message is printed
  // only when there is one.
  std::string copy;
  const platform::Status applied = sync::restore_here(store, *restore, clock.now(), &copy);
  if (!applied.is_ok()) {
    err << "korvana: the restore failed, the save file is as it was: " << applied.message() << '\n';
    return 2;
  }
  out << "Restored " << backup::days_text(p.days) << " into " << store.path() << ".\n";
  if (!copy.empty()) out << "The save file that was there is kept as " << copy << ".\n";
  return 0;
}

}  // namespace korvana::desktop
