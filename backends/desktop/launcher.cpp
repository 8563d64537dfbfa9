#include "desktop/launcher.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <thread>

#include "desktop/spawn.h"

namespace korvana::desktop {
namespace {

// The most of a program's standard output that is kept: a path or a folder name.
constexpr std::size_t kMostOutput = 64 * 1024;

// Reads the pipe to its end (the writer has closed it), keeping up to kMostOutput of it, and
// closes it. The rest is read and dropped, so that a long output cannot block the writer.
std::string drain(int fd) {
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      if (out.size() < kMostOutput) {
        out.append(buffer, std::min(static_cast<std::size_t>(n), kMostOutput - out.size()));
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  close(fd);
  return out;
}

// Waits for the child; true when it exited with status 0.
bool waited_well(pid_t pid) {
  int status = 0;
  pid_t r = 0;
  while ((r = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  return r == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

struct SpawnLauncher::Outlet {
  std::mutex lock;
  Post post;  // empty once the launcher has gone
};

SpawnLauncher::SpawnLauncher(Post post) : outlet_(std::make_shared<Outlet>()) {
  outlet_->post = std::move(post);
}

SpawnLauncher::~SpawnLauncher() {
  const std::lock_guard<std::mutex> hold(outlet_->lock);
  outlet_->post = nullptr;
}

void SpawnLauncher::watch(int pid, int output_fd, Read told) {
  std::thread([outlet = outlet_, pid, output_fd, told = std::move(told)]() mutable {
    std::string output = output_fd >= 0 ? drain(output_fd) : std::string();
    const bool succeeded = waited_well(pid);
    const std::lock_guard<std::mutex> hold(outlet->lock);
    if (outlet->post && told) {
      outlet->post([told = std::move(told), succeeded, output = std::move(output)]() mutable {
        told(succeeded, std::move(output));
      });
    }
  }).detach();
}

bool SpawnLauncher::launch(const std::vector<std::string>& argv, Finished finished) {
  const pid_t pid = spawn_program(argv, nullptr);
  if (pid < 0) return false;
  Read told;
  if (finished) told = [f = std::move(finished)](bool succeeded, std::string) { f(succeeded); };
  watch(pid, -1, std::move(told));
  return true;
}

bool SpawnLauncher::launch_reading(const std::vector<std::string>& argv, Read read) {
  int fd = -1;
  const pid_t pid = spawn_program(argv, &fd);
  if (pid < 0) return false;
  watch(pid, fd, std::move(read));
  return true;
}

std::optional<std::string> SpawnLauncher::output_of(const std::vector<std::string>& argv) {
  int fd = -1;
  const pid_t pid = spawn_program(argv, &fd);
  if (pid < 0) return std::nullopt;
  std::string out = drain(fd);
  if (!waited_well(pid)) return std::nullopt;
  return out;
}

}  // namespace korvana::desktop
