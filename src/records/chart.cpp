#include "records/chart.h"

#include <algorithm>
#include <cmath>

namespace korvana::records::chart {

double charted(double reps) { return std::isfinite(reps) && reps > 0 ? reps : 0; }

double scale_of(std::span<const double> reps) {
  double most = 0;
  for (double r : reps.first(std::min<std::size_t>(reps.size(), kDays))) most = std::max(most, charted(r));
  return most;
}

Bars bars_of(std::span<const double> reps) {
  Bars out;
  const double scale = scale_of(reps);
  if (scale <= 0) return out;
  const int shown = static_cast<int>(std::min<std::size_t>(reps.size(), kDays));
  // Day j places before the newest stands in slot kDays - 1 - j.
  for (int j = 0; j < shown; ++j) {
    const double h = (kBottom - kTop) * charted(reps[static_cast<std::size_t>(j)]) / scale;
    if (h <= 0) continue;
    const double x = kX0 + kSlot * (kDays - 1 - j) + (kSlot - kBarWidth) / 2;
    out.bars[static_cast<std::size_t>(out.count++)] = {x, kBottom - h, kBarWidth, h};
  }
  return out;
}

}  // namespace korvana::records::chart
