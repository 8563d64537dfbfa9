#include "core/app_controller.h"

#include <algorithm>

namespace korvana::core {
namespace {

// The part of `r` on the canvas's span [0, limit]; an unbounded side reaches the edge.
std::pair<double, double> clamped(const Range& r, double limit) {
  return {std::clamp(r.lo, 0.0, limit), std::clamp(r.hi, 0.0, limit)};
}

}  // namespace

void AppController::offer_words(std::string_view shown, std::string_view english, const Band& band,
                                const InputLock* lock, platform::ActionRole role,
                                platform::ActionChoice choice) const {
  const auto [y0, y1] = clamped(band.y, platform::kCanvasHeight);
  const auto [x0, x1] = band.x ? clamped(*band.x, platform::kCanvasWidth)
                               : std::pair{0.0, platform::kCanvasWidth};
  const bool locked = lock && !lock->released();
  ctx_.platform.actions.action({shown, {x0, y0, x1, y1},
                                locked ? platform::ActionState::Locked : platform::ActionState::Ready,
                                role, opened_, english, choice});
}

}  // namespace korvana::core
