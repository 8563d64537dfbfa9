/*
 * Keeps a link as two texts in the save file; forgetting it overwrites them from a default Link
 * instead of removing the keys.
 */
#include "sync/link_store.h"

#include "save/keys.h"

namespace korvana::sync {

using save::keys::kSyncServer;
using save::keys::kSyncUser;

std::optional<Link> stored_link(const storage::IniFile& save) {
  const auto url = save.text(kSyncServer.section, kSyncServer.name);
  const auto user = save.text(kSyncUser.section, kSyncUser.name);
  // Both texts are needed: an address without a user name counts as no link.
  if (!url || !user || url->empty() || user->empty()) return std::nullopt;
  return Link{std::string(*url), std::string(*user)};
}

void keep_link(storage::IniFile& save, const Link& link) {
  save.set_text(kSyncServer.section, kSyncServer.name, link.url);
  save.set_text(kSyncUser.section, kSyncUser.name, link.user);
}

void forget_link(storage::IniFile& save) { keep_link(save, Link{}); }

}  // namespace korvana::sync
