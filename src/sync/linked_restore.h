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

#include "platform/date_time.h"
#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "sync/sync_state.h"

namespace korvana::sync {

// The backup as a device's state: its values that carry no stamp of their own are stamped with
// `exported` (nothing: a plain save file, whose values then never win over a stamped one).
SyncState backup_state(const storage::IniDocument& backup, std::optional<platform::DateTime> exported);

// Merges the backup into the save file within one open; the next sync sends what it added.
void merge_backup(storage::IniFile& store, const storage::IniDocument& backup,
                  std::optional<platform::DateTime> exported);

}  // namespace korvana::sync
