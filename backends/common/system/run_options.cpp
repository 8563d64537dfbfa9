/*
 * Works out the default folders from the environment, and a run's config folder from its options,
 * without touching the disk.
 */
#include "common/system/run_options.h"

#include <cstdlib>


namespace korvana::common {

// An empty XDG_DATA_HOME counts as unset. With no HOME either, the result is relative to the
// current folder: "./.local/share/korvana".
std::string default_data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/korvana";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/korvana";
}

std::string default_config_dir() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/korvana";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/korvana";
}

std::string config_dir(const Options& options) {
  if (!options.settings_file) return default_config_dir();
  const std::size_t slash = options.settings_file->rfind('/');
  // "settings.ini" gives ".", "/settings.ini" gives "/" and "conf/settings.ini" gives "conf".
  return slash == std::string::npos ? "." : slash == 0 ? "/" : options.settings_file->substr(0, slash);
}

}  // namespace korvana::common
