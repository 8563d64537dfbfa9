#pragma once
// A quit never hangs on a disk that does not answer: once armed, the process ends `limit` later
// if it is still running then, with a message on standard error and exit status 1.

#include <chrono>

namespace korvana::common {

inline constexpr std::chrono::milliseconds kQuitLimit{1000};

void arm_quit_deadline(std::chrono::milliseconds limit = kQuitLimit);

}  // namespace korvana::common
