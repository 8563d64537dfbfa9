/*
 * Asks the `gsettings` program for two keys, one child process per key, and turns the answers into
 * preferences. A failed start or a missing answer gives text that matches neither search, so the
 * defaults remain.
 */
#include "desktop/desktop_preferences.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "desktop/spawn.h"

namespace korvana::desktop {
namespace {

// The limit holds for each query, so the two made at start-up can take about two seconds together.
constexpr int kWaitMs = 1000;

// The standard output of `gsettings get SCHEMA KEY`; empty when it gives none in time.
std::string gsettings_get(const char* schema, const char* key) {
  int output = -1;
  const pid_t pid =
      spawn_program({"gsettings", "get", schema, key}, &output, StandardError::Discarded);
  const bool started = pid >= 0;
  std::string out;
  // Fixed once, so output arriving in pieces cannot extend the wait: after 300 ms, poll gets the
  // remaining 700.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (started) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now()).count();
    pollfd p{output, POLLIN, 0};
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buf[256];
    const ssize_t n = ::read(output, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  if (started) {
    ::close(output);
    ::kill(pid, SIGKILL);  // harmless when it has already finished
    ::waitpid(pid, nullptr, 0);
  }
  return out;
}

}  // namespace

DesktopPreferences read_desktop_preferences() {
  DesktopPreferences p;
  // Searched for rather than compared, since gsettings prints the value with quotes and a newline.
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
