#pragma once

#include <string>

#include "common/canvas/recording_canvas.h"

namespace korvana::headless {

// The display-list line of one call: `text font=F colour=C align=A x=X y=Y "…"` or
// `image NAME frame=K x=X y=Y`.
std::string describe(const common::DrawCall& call);
// The line of one action: `action "NAME" x0=.. y0=.. x1=.. y1=.. ready|locked`.
std::string describe(const common::RecordedAction& action);

}  // namespace korvana::headless
