#pragma once
// A quit gives a sync under way a short time to finish, so that a day finished just before
// closing the app reaches the other devices now, not when this one starts again; then the sync
// is abandoned, as a slow or silent server must never hold a quit up for long.

#include <chrono>
#include <functional>

namespace korvana::common {

inline constexpr std::chrono::milliseconds kSyncGrace{2000};

// Runs `frame` (one frame of the app, which takes the transfers' answers) every few
// milliseconds while `under_way` says a sync is under way, `grace` at most.
void give_sync_time(const std::function<bool()>& under_way, const std::function<void()>& frame,
                    std::chrono::milliseconds grace = kSyncGrace);

}  // namespace korvana::common
