/*
 * Splits the runtime's countdowns between the input lock and the screen, and publishes actions in
 * the lock's current state. The constructor starts the lock's countdown; once on_countdown has
 * released the lock, actions offered from then on are Ready.
 */
#include "core/app_controller.h"

#include <algorithm>
#include <stdexcept>

namespace korvana::core {
namespace {

// The part of `r` on the canvas's span [0, limit]; an unbounded side reaches the edge.
std::pair<double, double> clamped(const Range& r, double limit) {
  return {std::clamp(r.lo, 0.0, limit), std::clamp(r.hi, 0.0, limit)};
}

}  // namespace

AppController::AppController(AppContext& ctx, HasLock lock)
    : rt::Controller(ctx.runtime), ctx_(ctx), opened_(ctx.runtime.frame()), locked_(lock == HasLock::Yes) {
  if (locked_) set_countdown(kLockCountdown, kLockFrames);
}

void AppController::set_screen_countdown(int id, int frames) {
  // An id of -1 would become 0 below and replace or cancel the lock's countdown.
  if (id < 0 || id >= kScreenCountdowns) throw std::out_of_range("screen countdown id");
  set_countdown(id + 1, frames);
}

void AppController::on_countdown(int id) {
  if (id == kLockCountdown) {
    locked_ = false;
  } else {
    // Undoes the shift made in set_screen_countdown: runtime id 1 is the screen's countdown 0.
    on_screen_countdown(id - 1);
  }
}

void AppController::offer_words(std::string_view shown, std::string_view english, const Band& band,
                                platform::ActionRole role, platform::ActionChoice choice) const {
  const auto [y0, y1] = clamped(band.y, platform::kCanvasHeight);
  // A band without x spans the full canvas width.
  const auto [x0, x1] = band.x ? clamped(*band.x, platform::kCanvasWidth)
                               : std::pair{0.0, platform::kCanvasWidth};
  ctx_.platform.actions.action({shown, {x0, y0, x1, y1},
                                locked_ ? platform::ActionState::Locked : platform::ActionState::Ready,
                                role, opened_, english, choice});
}

}  // namespace korvana::core
