#pragma once
// The password store of the desktop and headless runs: the Secret Service when one answers,
// else PasswordFile in the config folder (sync-passwords.json).

#include <memory>
#include <string>

#include "platform/file_system.h"
#include "platform/password_store.h"

namespace korvana::common {

// `config_dir`: the folder of settings.ini (config_dir() of the run's options), where the file
// goes through `fs`.
std::unique_ptr<platform::PasswordStore> open_system_passwords(platform::FileSystem& fs, const std::string& config_dir);

}  // namespace korvana::common
