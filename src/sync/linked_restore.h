#pragma once
// Reset and restore on a device that syncs.
//
// Reset: deleting the save file (save::delete_save_file) erases this device only, with its id,
// stamps and counters; the backend then forgets the link and the password. The server keeps
// every day this device sent: linking again merges them back, as a new device.
//
// Restore: on a linked device a backup is not put in the save file's place, which would undo the
// other devices' days at the next sync; it is merged in, as if it were one more device whose
// changes were made when the backup was exported. So its days are added, and its values win only
// over older changes: an old backup never beats newer progress.

#include <optional>
#include <string>

#include "backup/restore.h"
#include "platform/date_time.h"
#include "platform/status.h"
#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "sync/sync_state.h"

namespace korvana::sync {

// The backup as a device's state: its values that carry no stamp of their own are stamped with
// `exported` (nothing: a plain save file, whose values then never win over the device's own).
SyncState backup_state(const storage::IniDocument& backup, std::optional<platform::DateTime> exported,
                       platform::DateTime now);

// Merges the backup into the save file within one open; the next sync sends what it added.
// `now` tells a day under way today from one given up (local_state.h).
void merge_backup(storage::IniFile& store, const storage::IniDocument& backup,
                  std::optional<platform::DateTime> exported, platform::DateTime now);

// Whether a restore into this save file merges (the data folder is linked) or replaces it.
bool restore_merges(const storage::IniFile& store);

// Puts a checked restore into this device: merged on a linked device, else in the save file's
// place (backup::apply_restore). Either way the present file is first kept as
// "<path>.before-import-N", whose path `copy_path` (when given) gets; nothing changes when that
// copy fails.
platform::Status restore_here(storage::IniFile& store, const backup::Restore& restore, platform::DateTime now,
                              std::string* copy_path = nullptr);

}  // namespace korvana::sync
