#pragma once
// The places of a screen. Each screen names its places once, in a small table beside it, and
// draws and taps from them: a button's tap band with the point its image is drawn on, and each
// text's place, the band or column it must fit.

#include "core/band.h"
#include "platform/canvas.h"

namespace korvana::core {

// The horizontal centre line of every screen.
inline constexpr double kCentreX = 320;

// A button: the band a tap hits and the point its image is drawn centred on.
struct ButtonPlace {
  Band band;
  double y;  // the image's centre
  double x = kCentreX;
};

// The button at the foot of most screens (Main Menu, Continue, Done).
inline constexpr ButtonPlace kBottomButton{{{800, 900}}, 850};

// Where a text goes: centred between x0 and x1, or starting at x0, with its top at y0. Its lines
// must fit between x0 and x1, and may wrap onto further lines down to y1 (none when y1 is y0).
struct TextPlace {
  double x0 = 0;
  double y0 = 0;
  double x1 = platform::kCanvasWidth;
  double y1 = y0;
  platform::Align align = platform::Align::Centre;

  constexpr double x() const { return align == platform::Align::Centre ? (x0 + x1) / 2 : x0; }
  constexpr platform::Rect rect() const { return {x0, y0, x1, y1}; }
  // The same place with its top at y, its height kept: a row of a list in its column.
  constexpr TextPlace at(double y) const { return {x0, y, x1, y + (y1 - y0), align}; }
};

// A text across the whole canvas with its top at y, allowed to wrap down to `bottom`.
constexpr TextPlace across(double y, double bottom) {
  return {0, y, platform::kCanvasWidth, bottom, platform::Align::Centre};
}
constexpr TextPlace across(double y) { return across(y, y); }

}  // namespace korvana::core
