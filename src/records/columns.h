#pragma once
// The two columns of the record pages and the history screen: labels and dates centred on
// x 230, numbers on x 510. A text takes its column at its own top (`at`).

#include "core/layout.h"

namespace korvana::records {

inline constexpr core::TextPlace kLabelColumn{0, 0, 460, 0};
inline constexpr core::TextPlace kNumberColumn{380, 0, platform::kCanvasWidth, 0};

}  // namespace korvana::records
