#include "desktop/launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace korvana::desktop {

SpawnLauncher::~SpawnLauncher() { reap(); }

bool SpawnLauncher::launch(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  running_.push_back(pid);
  return true;
}

void SpawnLauncher::reap() {
  std::erase_if(running_, [](int pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace korvana::desktop
