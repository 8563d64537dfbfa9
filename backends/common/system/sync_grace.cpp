/*
 * Keeps the app's frames running until the sync ends or its time is up.
 */
#include "common/system/sync_grace.h"

#include <thread>

namespace korvana::common {

void give_sync_time(const std::function<bool()>& under_way, const std::function<void()>& frame,
                    std::chrono::milliseconds grace) {
  // The steady clock is not moved by changes to the system time, so the wait keeps its length.
  const auto until = std::chrono::steady_clock::now() + grace;
  // Both conditions are tested between frames: with no sync no frame runs, and a frame already
  // begun may end after `until`.
  while (under_way() && std::chrono::steady_clock::now() < until) {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace korvana::common
