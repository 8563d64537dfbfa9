/*
 * Reads one key from the settings file, opened anew at each call; an empty result stands for no
 * extra certificates.
 */
#include "common/native/sync_settings.h"

#include "storage/ini_file.h"
#include "storage/posix_file_system.h"

namespace korvana::common {

std::string sync_ca_file(const std::optional<std::string>& settings_file) {
  if (!settings_file) return {};
  storage::IniFile settings(storage::posix_file_system(), *settings_file);
  settings.open();
  const auto file = settings.text("sync", "ca_file");
  return file ? std::string(*file) : std::string();
}

}  // namespace korvana::common
