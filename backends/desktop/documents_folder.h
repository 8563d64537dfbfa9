#pragma once
// Where the desktop keeps files for the user (an export): the XDG documents folder
// (`xdg-user-dir DOCUMENTS`), else ~/Documents where it exists, else the data folder.

#include <string>

#include "desktop/launcher.h"

namespace korvana::desktop {

std::string documents_folder(Launcher& launcher, const std::string& data_dir);

}  // namespace korvana::desktop
