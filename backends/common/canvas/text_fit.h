#pragma once
// How a text fits its place, decided once for every backend from the font's metrics table:
// the painters draw the lines at the size and spacing decided here. A text that fits is drawn
// as given, at its role's size. One that does not is wrapped onto further lines where its place
// reaches below it (at the largest size, down to the floor, at which the lines fit the place),
// or else drawn smaller, down to the floor, so that its widest line fits. A text that does not
// fit even so is marked as overflowing (a fault of the text, which a test of each language
// catches) and drawn smaller than the floor, so that it still keeps within its place's width.

#include <string>
#include <string_view>

#include "common/canvas/font_metrics.h"
#include "core/fonts.h"
#include "platform/canvas.h"

namespace korvana::common {

// The distance between the tops of two lines, in font sizes.
inline constexpr double kLineHeight = 1.17;
// The least space kept between a text and the canvas's sides.
inline constexpr double kSideMargin = 16;
// The smallest size a text is drawn at, as a share of its role's size.
inline constexpr double kFloor = 0.75;

struct TextFit {
  double size = 0;     // the font size the lines are drawn at
  double leading = 0;  // between the tops of two lines
  std::string lines;   // the lines as drawn, separated by CR LF: the text itself unless wrapped
  bool overflows = false;  // even at the floor the lines do not fit the place
  bool operator==(const TextFit&) const = default;
};

// The width a text at x may take within `place` and the canvas: twice the distance to the
// nearer side for a centred one, the distance to the right side for one that starts at x.
double room_for(double x, platform::Align align, const platform::Rect& place);

// The fit of `text` in role `role` drawn at (x, y) with `align`, in `place` (Canvas::text),
// measured by `measure` (the app font's table unless a test measures otherwise).
TextFit fit_text(std::string_view text, const core::FontRole& role, double x, double y,
                 platform::Align align, const platform::Rect& place,
                 const overlay::TextMeasure& measure = FontMetricsMeasure{});

// How a button's words sit on its sprite: on one line at `size`, or smaller down to the floor,
// within `room` (the label span's width), else wrapped onto the lines `height` holds; the lines
// centred on x and, as a block, on y, the first line's top at `top`.
struct LabelFit {
  TextFit fit;
  double top = 0;
  bool operator==(const LabelFit&) const = default;
};
LabelFit fit_label(std::string_view words, int size, double x, double y, double room,
                   double height, const overlay::TextMeasure& measure = FontMetricsMeasure{});

}  // namespace korvana::common
