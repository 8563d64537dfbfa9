/*
 * Starts a detached thread that sleeps for the limit and then ends the process; a process that
 * ends sooner takes the thread with it.
 */
#include "common/system/quit_deadline.h"

#include <unistd.h>

#include <thread>

namespace korvana::common {

void arm_quit_deadline(std::chrono::milliseconds limit) {
  std::thread([limit] {
    std::this_thread::sleep_for(limit);
    static constexpr char kMessage[] =
        "korvana: the storage did not answer in time; quitting without the last save.\n";
    (void)!write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    // _exit runs no exit handlers or destructors, which could themselves wait on the storage that
    // is not answering.
    _exit(1);
  }).detach();
}

}  // namespace korvana::common
