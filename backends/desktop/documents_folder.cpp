/*
 * Picks the documents folder by trying the `xdg-user-dir` answer, then Documents under HOME, then
 * the data folder, which is returned without a check.
 */
#include "desktop/documents_folder.h"

#include <sys/stat.h>

#include <cstdlib>

namespace korvana::desktop {
namespace {

// stat follows symbolic links, so a link to a folder counts.
bool is_folder(const std::string& path) {
  struct stat st{};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string documents_folder(Launcher& launcher, const std::string& data_dir) {
  const char* home_env = std::getenv("HOME");
  const std::string home = home_env ? home_env : "";
  if (auto out = launcher.output_of({"xdg-user-dir", "DOCUMENTS"})) {
    std::string dir = *out;
    while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
    // Without a documents folder of its own the tool answers the home folder.
    if (dir != home && is_folder(dir)) return dir;
  }
  // With HOME unset or empty the path would be /Documents at the root, hence the check.
  if (const std::string documents = home + "/Documents"; !home.empty() && is_folder(documents)) {
    return documents;
  }
  return data_dir;
}

}  // namespace korvana::desktop
