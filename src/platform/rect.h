#pragma once

namespace korvana::platform {

// An area of the canvas, in canvas units: x0 <= x < x1, y0 <= y < y1.
struct Rect {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  constexpr double centre_x() const { return (x0 + x1) / 2; }
  constexpr double centre_y() const { return (y0 + y1) / 2; }
  bool operator==(const Rect&) const = default;
};

}  // namespace korvana::platform
