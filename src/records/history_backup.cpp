#include "records/history_backup.h"

#include <string>
#include <vector>

#include "backup/csv_export.h"
#include "backup/json_backup.h"
#include "backup/preview.h"
#include "backup/restore.h"
#include "core/language_in_force.h"
#include "platform/date_time.h"
#include "save/language_setting.h"
#include "save/save_file.h"
#include "save/theme_setting.h"
#include "sync/linked_restore.h"
#include "text/translate.h"

namespace korvana::records {

void HistoryBackup::export_files() const {
  // One clock reading serves both file names and the time passed to the JSON export, so they agree
  // even around midnight.
  const std::string now = platform::format_iso_local(platform_.clock.now());
  const std::string day = now.substr(0, 10);  // "2025-02-01"
  platform_.save.open();
  const storage::IniDocument& doc = platform_.save.document();
  const std::vector<platform::Browser::UserFile> files{
      {"korvana-backup-" + day + ".json", backup::export_json(doc, now)},
      {"korvana-days-" + day + ".csv", backup::export_csv(doc)},
  };
  std::vector<std::string> kept;
  if (auto s = platform_.browser.save_files(files, kept); !s.is_ok()) {
    platform_.dialogs.show_message(text::fill(text::tr("The backup could not be saved: %s"), {s.message()}));
    return;
  }
  // kept[0] and kept[1] below rely on this check.
  if (kept.size() != files.size()) return;  // the platform shows the user itself
  // The folder on a line of its own and each name on its own: a whole path seldom fits a line.
  const std::size_t slash = kept[0].rfind('/');
  // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the name.
  auto name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  // TRANSLATORS: %1$s is a folder, %2$s the backup's file name, %3$s the CSV file's name.
  platform_.dialogs.show_message(text::fill(text::tr("Saved in the folder\r\n%1$s\r\n%2$s (the backup)\r\n"
                                                     "%3$s (the training days, for spreadsheets)"),
                                            {kept[0].substr(0, slash), name(kept[0]), name(kept[1])}));
}

// Drops any import still in progress: with question_id_ back at 0, a late answer to the old
// question is ignored.
void HistoryBackup::start_import() {
  restored_.reset();
  question_id_ = 0;
  pick_id_ = platform_.dialogs.pick_file();
}

bool HistoryBackup::on_dialog_result(const rt::DialogResult& result) {
  if (pick_id_ != 0 && result.id == pick_id_) {
    pick_id_ = 0;
    if (!result.confirmed) return false;
    if (auto file = platform_.dialogs.picked_file(result.id)) ask_to_replace(*file);
    return false;
  }
  // Answers to other dialogs end here; the test for 0 keeps a result with id 0 from matching when
  // no question is open.
  if (question_id_ == 0 || result.id != question_id_) return false;
  question_id_ = 0;
  if (!result.confirmed) {
    restored_.reset();
    return false;
  }
  return replace();
}

void HistoryBackup::ask_to_replace(const platform::Dialogs::PickedFile& file) {
  auto restore = backup::load_restore(platform_.save.file_system(), file.path);
  if (!restore) {
    platform_.dialogs.show_message(
        // TRANSLATORS: %1$s is a file name, %2$s what is wrong with it (in English).
        text::fill(text::tr("Nothing was restored from %1$s: %2$s"), {file.name, restore.message()}));
    return;
  }
  platform_.save.open();
  const std::string preview = backup::preview_text(restore->preview, file.name) + "\r\n";
  if (sync::restore_merges(platform_.save)) {
    question_id_ = platform_.dialogs.ask(preview + backup::merge_question(restore->preview, file.name),
                                         text::tr("Cancel"), text::tr("Add"));
  } else {
    const std::size_t here = backup::preview_of(platform_.save.document()).days;
    question_id_ = platform_.dialogs.ask(preview + backup::replace_question(here, restore->preview, file.name),
                                         text::tr("Cancel"), text::tr("Replace"));
  }
  // Moved last, because the question texts above still read restore->preview.
  restored_ = std::move(*restore);
}

bool HistoryBackup::replace() {
  std::string copy;
  const platform::Status s = sync::restore_here(platform_.save, *restored_, platform_.clock.now(), &copy);
  const std::size_t days = restored_->preview.days;
  restored_.reset();
  if (!s.is_ok()) {
    platform_.dialogs.show_message(
        text::fill(text::tr("The restore failed and the history is as it was: %s"), {s.message()}));
    return false;
  }
  {
    save::SaveFile file(platform_.save);
    platform_.device.use_theme(save::read_theme(file));
    core::use_language(ctx_, save::read_language_choice(file));
  }
  std::string message = text::fill(text::tr_n("Restored %d training day.", "Restored %d training days.", days),
                                {std::to_string(days)});
  if (!copy.empty()) {
    // The file and its folder on lines of their own: a whole path is too long for one line. A
    // folder the user cannot open (a page's, in the browser's storage) is not named.
    const std::size_t slash = copy.rfind('/');
    message += text::fill(text::tr("\r\nThe history that was here is kept as\r\n%s"), {copy.substr(slash + 1)});
    if (slash != std::string::npos && platform_.device.data_folder_reachable()) {
      message += text::fill(text::tr("\r\nin the folder\r\n%s"), {copy.substr(0, slash)});
    }
  }
  platform_.dialogs.show_message(message);
  return true;
}

}  // namespace korvana::records
