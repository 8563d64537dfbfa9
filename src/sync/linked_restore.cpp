#include "sync/linked_restore.h"

#include <cmath>

#include "sync/local_state.h"
#include "sync/merge.h"

namespace korvana::sync {

SyncState backup_state(const storage::IniDocument& backup, std::optional<platform::DateTime> exported) {
  SyncState s = state_of_save(backup);
  const bool dated = exported && std::isfinite(*exported) && *exported > 0;
  for (auto& [name, v] : s.values) {
    if (v.stamp.device.empty()) v.stamp.device = "backup";
    if (v.stamp.time == kUnstampedTime && dated) v.stamp.time = std::floor(*exported * 1000);
  }
  return s;
}

void merge_backup(storage::IniFile& store, const storage::IniDocument& backup,
                  std::optional<platform::DateTime> exported) {
  store.open();
  const SyncState states[] = {state_of_save(store.document()), backup_state(backup, exported)};
  write_state(store, merge(states));
}

}  // namespace korvana::sync
