#pragma once
// The password store of the desktop and headless runs: the Secret Service when one answers,
// else PasswordFile in the config folder (sync-passwords.json).

#include <memory>
#include <string>

#include "platform/password_store.h"

namespace korvana::common {

// `config_dir`: the folder of settings.ini.
std::unique_ptr<platform::PasswordStore> open_system_passwords(const std::string& config_dir);

}  // namespace korvana::common
