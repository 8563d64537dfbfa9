#include "desktop/launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace korvana::desktop {

SpawnLauncher::~SpawnLauncher() {
  for (auto& [pid, finished] : running_) {
    int status = 0;
    (void)waitpid(pid, &status, WNOHANG);
  }
}

bool SpawnLauncher::launch(const std::vector<std::string>& argv, Finished finished) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  running_.emplace_back(pid, std::move(finished));
  return true;
}

void SpawnLauncher::reap() {
  std::vector<std::pair<Finished, bool>> ended;
  std::erase_if(running_, [&](auto& child) {
    int status = 0;
    const pid_t r = waitpid(child.first, &status, WNOHANG);
    if (r == 0) return false;
    const bool succeeded = r == child.first && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (child.second) ended.emplace_back(std::move(child.second), succeeded);
    return true;
  });
  // Called after the list is settled: a callback may launch again.
  for (auto& [finished, succeeded] : ended) finished(succeeded);
}

}  // namespace korvana::desktop
