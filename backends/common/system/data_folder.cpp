/*
 * Names the folder to the health record, then tries to create it and hands a refusal to the save
 * as a lost write.
 */
#include "common/system/data_folder.h"

namespace korvana::common {

void check_data_folder(const std::string& dir, storage::IniFile& save, save::StorageHealth& health) {
  health.show_folder(dir);
  if (platform::Status refused = save.file_system().create_dirs(dir, platform::Access::kShared); !refused.is_ok()) {
    save.write_lost(std::move(refused));
  }
}

}  // namespace korvana::common
