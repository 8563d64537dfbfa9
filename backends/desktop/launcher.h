#pragma once
// Starting helper programs (the opener, the notification sender) without a shell: the program
// and its arguments are an argv array, so no outside text can change what runs.

#include <functional>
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
};

// posix_spawnp; finished children are reaped by reap(), which the frame loop calls, and their
// `finished` is called from there. Children still running when the launcher goes are reaped
// without a word.
class SpawnLauncher final : public Launcher {
 public:
  ~SpawnLauncher() override;
  bool launch(const std::vector<std::string>& argv, Finished finished = {}) override;
  void reap();

 private:
  std::vector<std::pair<int, Finished>> running_;
};

}  // namespace korvana::desktop
