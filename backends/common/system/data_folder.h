#pragma once
// The data folder at start: one that cannot be written (a file in its place, no permission, a
// read-only disk) is told from the first frame, as a failed write is, and not only at the first
// save; the storage strip names it.

#include <string>

#include "storage/ini_file.h"
#include "save/storage_health.h"

namespace korvana::common {

void check_data_folder(const std::string& dir, storage::IniFile& save, save::StorageHealth& health);

}  // namespace korvana::common
