#pragma once
// The backups a restore can offer without a file chooser: what this app wrote into the folders
// where it keeps files for the user.

#include <string>
#include <vector>

namespace korvana::common {

struct FoundBackup {
  std::string name;    // "korvana-backup-2025-02-01.json"
  std::string folder;  // where it is
  std::string path;    // folder/name
};

// The JSON exports ("korvana-backup-….json") in `folders` first, then the copies kept before a
// restore ("savedata.ini.before-import-N"), each group newest first. A folder named twice is
// read once; one that cannot be read is passed over.
std::vector<FoundBackup> find_backups(const std::vector<std::string>& folders);

}  // namespace korvana::common
