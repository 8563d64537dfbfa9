#pragma once
// The link of this data folder to a WebDAV folder, kept in the save file's section "Synclink":
// the folder's address and the user name, never the password (a platform::PasswordStore keeps
// that). A reset deletes the save file and the link with it.

#include <optional>

#include "storage/ini_file.h"
#include "sync/sync_engine.h"

namespace korvana::sync {

// Nothing when this data folder is not linked.
std::optional<Link> stored_link(const storage::IniFile& save);
// Both written at the save file's next close.
void keep_link(storage::IniFile& save, const Link& link);
void forget_link(storage::IniFile& save);

}  // namespace korvana::sync
