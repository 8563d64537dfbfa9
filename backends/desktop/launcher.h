#pragma once
// Starting helper programs (the opener, the notification sender) without a shell: the program
// and its arguments are an argv array, so no outside text can change what runs.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvana::desktop {

class Launcher {
 public:
  // Told whether the program ran to a zero exit status.
  using Finished = std::function<void(bool succeeded)>;

  virtual ~Launcher() = default;
  // Starts argv[0], found on PATH, with these arguments and does not wait for it. False when
  // it could not be started (not installed, say); then `finished` is not called. Otherwise
  // `finished`, when given, is called once the program has ended.
  virtual bool launch(const std::vector<std::string>& argv, Finished finished = {}) = 0;
  // Told whether the program ran to a zero exit status, and what it wrote to standard output.
  using Read = std::function<void(bool succeeded, std::string output)>;
  // As launch(), with the program's standard output collected for `read`.
  virtual bool launch_reading(const std::vector<std::string>& argv, Read read) = 0;
  // Runs the program to its end and returns its standard output; nothing when it could not be
  // started or did not end with status 0. For quick questions only: the caller waits.
  virtual std::optional<std::string> output_of(const std::vector<std::string>& argv) = 0;
};

// posix_spawnp; finished children are reaped by reap(), which the frame loop calls, and their
// `finished` is called from there. Children still running when the launcher goes are reaped
// without a word.
class SpawnLauncher final : public Launcher {
 public:
  ~SpawnLauncher() override;
  bool launch(const std::vector<std::string>& argv, Finished finished = {}) override;
  bool launch_reading(const std::vector<std::string>& argv, Read read) override;
  std::optional<std::string> output_of(const std::vector<std::string>& argv) override;
  void reap();

 private:
  struct Child {
    int pid;
    Finished finished;
    int output_fd = -1;  // the read end of its standard output, when it is collected
    Read read;
    std::string output;
  };
  std::vector<Child> running_;
};

}  // namespace korvana::desktop
