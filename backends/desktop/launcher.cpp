#include "desktop/launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace korvana::desktop {
namespace {

// The most of a program's standard output that is kept: a path or a folder name.
constexpr std::size_t kMostOutput = 64 * 1024;

// Starts argv[0] from PATH; with `output_fd`, its standard output goes to a pipe whose read end
// (non-blocking) is returned there. Returns the child's pid, or -1.
pid_t spawn(const std::vector<std::string>& argv, int* output_fd) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int pipe_fds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output_fd) {
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return -1;
    }
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  }
  pid_t pid = 0;
  const int r = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output_fd) {
    close(pipe_fds[1]);
    if (r != 0) {
      close(pipe_fds[0]);
    } else {
      fcntl(pipe_fds[0], F_SETFL, O_NONBLOCK);
      *output_fd = pipe_fds[0];
    }
  }
  return r == 0 ? pid : -1;
}

// Reads what the pipe holds now into `out` (up to kMostOutput); true once it is at its end.
bool drain(int fd, std::string& out) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      if (out.size() < kMostOutput) {
        out.append(buffer, std::min(static_cast<std::size_t>(n), kMostOutput - out.size()));
      }
      continue;
    }
    if (n == 0) return true;
    if (errno == EINTR) continue;
    return errno != EAGAIN && errno != EWOULDBLOCK;
  }
}

bool exited_well(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace

SpawnLauncher::~SpawnLauncher() {
  for (Child& child : running_) {
    int status = 0;
    (void)waitpid(child.pid, &status, WNOHANG);
    if (child.output_fd >= 0) close(child.output_fd);
  }
}

bool SpawnLauncher::launch(const std::vector<std::string>& argv, Finished finished) {
  const pid_t pid = spawn(argv, nullptr);
  if (pid < 0) return false;
  running_.push_back({pid, std::move(finished), -1, {}, {}});
  return true;
}

bool SpawnLauncher::launch_reading(const std::vector<std::string>& argv, Read read) {
  int fd = -1;
  const pid_t pid = spawn(argv, &fd);
  if (pid < 0) return false;
  running_.push_back({pid, {}, fd, std::move(read), {}});
  return true;
}

std::optional<std::string> SpawnLauncher::output_of(const std::vector<std::string>& argv) {
  int fd = -1;
  const pid_t pid = spawn(argv, &fd);
  if (pid < 0) return std::nullopt;
  fcntl(fd, F_SETFL, 0);  // this caller waits
  std::string out;
  (void)drain(fd, out);
  close(fd);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!exited_well(status)) return std::nullopt;
  return out;
}

void SpawnLauncher::reap() {
  std::vector<std::function<void()>> ended;
  std::erase_if(running_, [&](Child& child) {
    // A pipe is emptied as the child writes, so that a long output cannot block it.
    if (child.output_fd >= 0) (void)drain(child.output_fd, child.output);
    int status = 0;
    const pid_t r = waitpid(child.pid, &status, WNOHANG);
    if (r == 0) return false;
    const bool succeeded = r == child.pid && exited_well(status);
    if (child.output_fd >= 0) {
      (void)drain(child.output_fd, child.output);
      close(child.output_fd);
    }
    if (child.finished) ended.push_back([f = std::move(child.finished), succeeded] { f(succeeded); });
    if (child.read) {
      ended.push_back([r = std::move(child.read), succeeded, out = std::move(child.output)]() mutable {
        r(succeeded, std::move(out));
      });
    }
    return true;
  });
  // Called after the list is settled: a callback may launch again.
  for (auto& call : ended) call();
}

}  // namespace korvana::desktop
