#pragma once
// Starting helper programs (the address opener, the notification sender) without a shell: the
// program and its arguments are an argv array, so no outside text can change what runs.

#include <string>
#include <vector>

namespace korvana::desktop {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts argv[0], found on PATH, with these arguments and does not wait for it. False when
  // it could not be started (not installed, say).
  virtual bool launch(const std::vector<std::string>& argv) = 0;
};

// posix_spawnp; finished children are reaped by reap(), which the frame loop calls.
class SpawnLauncher final : public Launcher {
 public:
  ~SpawnLauncher() override;
  bool launch(const std::vector<std::string>& argv) override;
  void reap();

 private:
  std::vector<int> running_;
};

}  // namespace korvana::desktop
