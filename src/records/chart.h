#pragma once
// The history screen's bar chart of the last training days, as a rule of its own: where each
// day's bar stands and how tall it is. One slot of kSlot units per day across kX0 to kX1, the
// newest day's at the right; the bars stand on the baseline at kBottom, and the scale puts the
// most repetitions of the days shown at kTop.

#include <array>
#include <span>

namespace korvana::records::chart {

inline constexpr int kDays = 30;
inline constexpr double kX0 = 80;
inline constexpr double kSlot = 16;
inline constexpr double kX1 = kX0 + kSlot * kDays;
inline constexpr double kBarWidth = 12;
inline constexpr double kTop = 318;
inline constexpr double kBottom = 435;
inline constexpr double kBaseline = 2;  // the baseline's thickness, below kBottom

struct Bar {
  double x, y, w, h;
  bool operator==(const Bar&) const = default;
};

struct Bars {
  std::array<Bar, kDays> bars{};
  int count = 0;  // the first `count` of `bars` are drawn, newest day first
};

// A stored day's repetitions as the chart counts them: nothing stored, negative or not a finite
// number counts as none.
double charted(double reps);

// The repetitions the chart's top stands for: the most of `reps`, as charted; 0 when no day
// has any, and then the chart has no bars.
double scale_of(std::span<const double> reps);

// The bars of `reps`, the repetitions of the days shown, newest first (the first kDays of
// them); a day without repetitions has no bar.
Bars bars_of(std::span<const double> reps);

}  // namespace korvana::records::chart
