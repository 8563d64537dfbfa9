#pragma once
// Starting helper programs (the opener, the notification sender) without a shell: the program
// and its arguments are an argv array, so no outside text can change what runs.

#include <functional>
#include <memory>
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

// posix_spawnp. A thread of each child waits for it (reading its output, when collected) and
// posts its `finished` or `read` onto the app loop, where it runs as a handler. Children still
// running when the launcher goes are waited for without a word.
class SpawnLauncher final : public Launcher {
 public:
  // Hands a task to the app loop (rt::Runtime::post); called from the children's threads.
  using Post = std::function<void(std::function<void()>)>;
  explicit SpawnLauncher(Post post);
  ~SpawnLauncher() override;
  SpawnLauncher(const SpawnLauncher&) = delete;
  SpawnLauncher& operator=(const SpawnLauncher&) = delete;
  bool launch(const std::vector<std::string>& argv, Finished finished = {}) override;
  bool launch_reading(const std::vector<std::string>& argv, Read read) override;
  std::optional<std::string> output_of(const std::vector<std::string>& argv) override;

 private:
  struct Outlet;  // the way to the app loop, closed when the launcher goes
  void watch(int pid, int output_fd, Read told);
  std::shared_ptr<Outlet> outlet_;
};

}  // namespace korvana::desktop
