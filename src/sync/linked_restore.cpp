/*
 * Restores a backup on a linked device by merging it with the save file as one more state. Without
 * a link the backup replaces the file instead. Stamps decide which value wins, so backup_state()
 * fills in the missing ones before merge_backup() merges and writes the result back.
 */
#include "sync/linked_restore.h"

#include <cmath>

#include "sync/link_store.h"
#include "sync/local_state.h"
#include "sync/merge.h"

namespace korvana::sync {

SyncState backup_state(const storage::IniDocument& backup, std::optional<platform::DateTime> exported,
                       platform::DateTime now) {
  SyncState s = state_of_save(backup, now);
  const bool dated = exported && std::isfinite(*exported) && *exported > 0;
  if (!dated) return s;  // unstamped values then tie with this device's, which stay
  for (auto& [name, v] : s.values) {
    if (v.stamp.device.empty()) v.stamp.device = "backup";
    // Stamps count milliseconds, so an export at 1738404000.5 gives 1738404000500; a value that
    // came with its own stamp time keeps it.
    if (v.stamp.time == kUnstampedTime) v.stamp.time = std::floor(*exported * 1000);
  }
  return s;
}

void merge_backup(storage::IniFile& store, const storage::IniDocument& backup,
                  std::optional<platform::DateTime> exported, platform::DateTime now) {
  store.open();
  // This device's state goes first: merge() takes the device id from it and, for a day both hold,
  // its record.
  const SyncState states[] = {state_of_save(store.document(), now), backup_state(backup, exported, now)};
  write_state(store, merge(states), now);
}

bool restore_merges(const storage::IniFile& store) { return stored_link(store).has_value(); }

platform::Status restore_here(storage::IniFile& store, const backup::Restore& restore, platform::DateTime now,
                              std::string* copy_path) {
  store.open();
  if (!restore_merges(store)) return backup::apply_restore(store, restore.document, copy_path);
  // The copy first, as a replacement makes it, so that a failed copy changes nothing; then the
  // merge.
  KORVANA_TRY(store.keep_copy("before-import", copy_path));
  merge_backup(store, restore.document, restore.exported, now);
  return store.close();
}

}  // namespace korvana::sync
