#pragma once
// Export and Import on the history screen. Export hands the JSON backup and the days as CSV to
// the platform to keep for the user and says where they went. Import lets the user pick a file,
// reads and checks all of it, then asks with its preview whether to replace the save file (on a
// device that syncs: whether to add the backup's days to its history); only Replace (Add)
// changes anything, and the present file is first kept as a before-import copy.

#include <optional>

#include "core/context.h"
#include "backup/restore.h"
#include "runtime/controller.h"

namespace korvana::records {

class HistoryBackup {
 public:
  explicit HistoryBackup(core::AppContext& ctx) : ctx_(ctx), platform_(ctx.platform) {}

  void export_files() const;
  void start_import();
  // Takes the answers of the picker and of the question; true once a restore has replaced the
  // save file, when the screen should show the restored history.
  bool on_dialog_result(const rt::DialogResult& result);

 private:
  void ask_to_replace(const platform::Dialogs::PickedFile& file);
  bool replace();

  core::AppContext& ctx_;
  const core::Platform& platform_;
  int pick_id_ = 0;
  int question_id_ = 0;
  std::optional<backup::Restore> restored_;  // checked, waiting for the answer
};

}  // namespace korvana::records
