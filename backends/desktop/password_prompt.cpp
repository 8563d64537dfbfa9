/*
 * Reads one line with the terminal's echo off. Echo is changed on standard input itself, so `in`
 * must read from there for the typing to be hidden; piped input gets no prompt.
 */
#include "desktop/password_prompt.h"

#include <termios.h>
#include <unistd.h>

#include <istream>
#include <ostream>

namespace korvana::desktop {

std::optional<std::string> read_password(std::istream& in, std::ostream& err, const std::string& prompt) {
  const bool terminal = ::isatty(STDIN_FILENO) == 1;
  termios before{};
  const bool echo_off = terminal && ::tcgetattr(STDIN_FILENO, &before) == 0;
  if (terminal) err << prompt << std::flush;
  if (echo_off) {
    termios quiet = before;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // The Enter key is still echoed, so later output starts on a new line.
    quiet.c_lflag |= ECHONL;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  const bool got = static_cast<bool>(std::getline(in, line));
  // Restored before the result is looked at, so a failed read also leaves the terminal echoing as
  // before.
  if (echo_off) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
  if (!got) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace korvana::desktop
