#pragma once
// Keeping an export's files in a folder of the user's: each under its own name, or the first
// free "-2", "-3", ... variant of it, so that no earlier export is overwritten.

#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/file_system.h"

namespace korvana::common {

// "korvana-backup-2025-02-01.json" with n = 2: "korvana-backup-2025-02-01-2.json"; n = 1 gives
// the name itself.
std::string numbered_name(const std::string& name, int n);

// Writes every file into `dir` atomically under a free name; `kept` gets their paths. On a
// failure the files already written are removed again and `kept` is empty.
platform::Status save_in_folder(platform::FileSystem& fs, const std::string& dir,
                                const std::vector<platform::Browser::UserFile>& files,
                                std::vector<std::string>& kept);

}  // namespace korvana::common
