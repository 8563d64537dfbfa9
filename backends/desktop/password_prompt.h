#pragma once
// The password of `korvana --sync-link`: the first line of standard input when that is not a
// terminal (a script, a pipe), else asked for at the terminal without echo.

#include <iosfwd>
#include <optional>
#include <string>

namespace korvana::desktop {

// Nothing when standard input ends before a line. `prompt` goes to `err` at a terminal only.
std::optional<std::string> read_password(std::istream& in, std::ostream& err, const std::string& prompt);

}  // namespace korvana::desktop
