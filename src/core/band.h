#pragma once
// Tap bands: a control is a strip of the canvas chosen by the tap's y, on a few screens also by x.

#include <optional>

#include "runtime/controller.h"

namespace korvana::core {

// An interval whose upper bound is strict; the lower bound is strict unless `lo_inclusive`.
// NaN lies in no range.
struct Range {
  double lo;
  double hi;
  bool lo_inclusive = false;
  constexpr bool contains(double v) const { return (lo_inclusive ? v >= lo : v > lo) && v < hi; }
};

struct Band {
  Range y;
  std::optional<Range> x = std::nullopt;  // nothing: any x
  constexpr bool hit(rt::Point p) const { return y.contains(p.y) && (!x || x->contains(p.x)); }
};

}  // namespace korvana::core
