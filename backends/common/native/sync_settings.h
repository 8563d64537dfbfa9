#pragma once
// What settings.ini says about sync on the desktop and in headless runs: [sync] ca_file, a file
// of certificates trusted besides the system's (for a server with a certificate of its own).

#include <optional>
#include <string>

namespace korvana::common {

// Empty when no settings file is given, it has no such key, or it cannot be read.
std::string sync_ca_file(const std::optional<std::string>& settings_file);

}  // namespace korvana::common
