#pragma once
// Drawing on the 640 x 960 portrait canvas. x grows right, y grows down; the centre line is x 320.

#include <string_view>

#include "platform/rect.h"

namespace korvana::platform {

inline constexpr double kCanvasWidth = 640;
inline constexpr double kCanvasHeight = 960;

enum class Align { Centre, Left };
// Colours by role; the backend maps each to the theme in force.
enum class Colour {
  Black,   // body text
  White,   // text on a coloured face
  Accent,  // chart bars and button faces
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Starts and finishes the drawing of one frame; every frame draws the whole screen.
  virtual void begin_frame() = 0;
  virtual void end_frame() = 0;
  // Text in font role `font` (0 to 4) with its top at y. Lines are separated by CR LF; with
  // Align::Centre each line is centred on x by itself, with Align::Left each line starts at x.
  // `place` is the band or column the text must fit: its lines keep between place.x0 and
  // place.x1 (and inside the canvas), and may wrap onto further lines down to place.y1.
  virtual void text(int font, double x, double y, Align align, Colour colour,
                    std::string_view text, const Rect& place) = 0;
  // A filled rectangle with its top left corner at (x, y), `w` wide and `h` tall.
  virtual void rect(double x, double y, double w, double h, Colour colour) = 0;
  // The named image's frame `frame`, centred on (x, y).
  virtual void image(std::string_view name, int frame, double x, double y) = 0;
};

}  // namespace korvana::platform
