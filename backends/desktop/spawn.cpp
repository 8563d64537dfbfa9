/*
 * Starts a child with posix_spawnp and, when asked, connects its standard output to a pipe.
 */
#include "desktop/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace korvana::desktop {

pid_t spawn_program(const std::vector<std::string>& argv, int* output_fd, StandardError errors) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  // The pointers borrow from argv, which outlives the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int pipe_fds[2] = {-1, -1};
  if (output_fd && pipe2(pipe_fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 is not closed on exec, while both original pipe ends are.
  if (output_fd) posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  if (errors == StandardError::Discarded) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  const int r = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output_fd) {
    // With the parent's write end left open, a reader would never see end of file.
    close(pipe_fds[1]);
    if (r != 0) {
      close(pipe_fds[0]);
    } else {
      *output_fd = pipe_fds[0];
    }
  }
  return r == 0 ? pid : -1;
}

}  // namespace korvana::desktop
