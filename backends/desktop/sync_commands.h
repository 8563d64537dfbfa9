#pragma once
// `korvana --sync-link`, `--sync` and `--sync-unlink`: the data folder's link to a WebDAV
// folder, and one sync now, with messages for a person at a terminal. Each sync runs the
// transfers on a worker thread and the merge on this thread, as the app's loop would.
//
// Exit status: 0 done; 1 this data folder is not linked (--sync, --sync-unlink); 2 the link or
// the sync failed (the message says why in plain words), and the save file is as it was.

#include <iosfwd>
#include <string>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/password_store.h"
#include "sync/sync_engine.h"

namespace korvana::desktop {

struct SyncCommand {
  platform::FileSystem& fs;
  std::string data_dir;              // holds savedata.ini
  std::string ca_file;               // an extra CA file for https (settings.ini); empty: none
  platform::PasswordStore& passwords;
  platform::Clock& clock;
};

// Checks the address, takes the password from `in` (see password_prompt.h), syncs once, and
// only then keeps the link and the password.
int run_sync_link(const SyncCommand& command, const sync::Link& link, std::istream& in, std::ostream& out,
                  std::ostream& err);
// One sync with the kept link and password; one summary line on `out`, skipped files on `err`.
int run_sync(const SyncCommand& command, std::ostream& out, std::ostream& err);
// Forgets the link and its password; the server's files are left as they are.
int run_sync_unlink(const SyncCommand& command, std::ostream& out, std::ostream& err);

}  // namespace korvana::desktop
