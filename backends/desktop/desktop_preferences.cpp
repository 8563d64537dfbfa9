#include "desktop/desktop_preferences.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace korvana::desktop {
namespace {

constexpr int kWaitMs = 1000;

// The standard output of `gsettings get SCHEMA KEY`; empty when it gives none in time.
std::string gsettings_get(const char* schema, const char* key) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args{"gsettings", "get", schema, key};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const bool started = ::posix_spawnp(&pid, "gsettings", &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (started) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now()).count();
    pollfd p{pipe_fds[0], POLLIN, 0};
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buf[256];
    const ssize_t n = ::read(pipe_fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  if (started) {
    ::kill(pid, SIGKILL);  // harmless when it has already finished
    ::waitpid(pid, nullptr, 0);
  }
  return out;
}

}  // namespace

DesktopPreferences read_desktop_preferences() {
  DesktopPreferences p;
  if (gsettings_get("org.gnome.desktop.interface", "color-scheme").find("prefer-dark") !=
      std::string::npos) {
    p.theme = Tone::Dark;
  }
  p.reduced_motion =
      gsettings_get("org.gnome.desktop.interface", "enable-animations").find("false") !=
      std::string::npos;
  return p;
}

}  // namespace korvana::desktop
