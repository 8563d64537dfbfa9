#pragma once
// What an overlay shows, as plain shapes in canvas units, so that every backend draws the same
// overlays with its own primitives. Colours are named by their role; the backend picks them.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/fonts.h"

namespace korvana::overlay {

using core::Weight;

enum class Shade {
  Dim,        // the veil over the app's screen behind an overlay
  Panel,      // the overlay's card
  Field,      // the number field
  Key,        // a keypad key
  Primary,    // the confirming button
  Quiet,      // a cancelling or secondary button
  Disabled,   // a button that does nothing now
  Ink,        // text on light shades
  OnPrimary,  // text on Primary
  Muted,      // secondary text
  Ad,         // the ad marker and the ad banner
  Focus,      // the keyboard focus ring
};

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(double x, double y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  double centre_x() const { return (x0 + x1) / 2; }
  double centre_y() const { return (y0 + y1) / 2; }
  bool operator==(const Box&) const = default;
};

struct SceneRect {
  Box box;
  double radius = 0;
  Shade shade = Shade::Panel;
  bool operator==(const SceneRect&) const = default;
};

// One line of text, centred on x, its top at y; size is the font's pixel height.
struct SceneText {
  std::string text;
  double x = 0;
  double y = 0;
  double size = 24;
  Weight weight = Weight::Regular;
  Shade shade = Shade::Ink;
  bool operator==(const SceneText&) const = default;
};

using SceneItem = std::variant<SceneRect, SceneText>;
// Drawn in order: later items cover earlier ones.
using Scene = std::vector<SceneItem>;

// A rounded button with its label centred on it.
struct Button {
  Box box;
  std::string label;
  Shade fill = Shade::Primary;
  Shade ink = Shade::OnPrimary;
};

// Measures one line of text for layout, in canvas units; the backend measures with its font.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double width(std::string_view line, double size, Weight weight) const = 0;
};

// The button and its label, fitted to it as every button's words are (common/text_fit.h):
// at `label_size`, else smaller down to the floor, else wrapped onto two lines.
void add_button(Scene& scene, const Button& button, double label_size, const TextMeasure& measure);

// The text's lines, split at CR LF or LF; a text without a break is one line.
std::vector<std::string_view> split_lines(std::string_view text);

// Splits text into lines no wider than max_width, breaking at spaces; CR LF and LF are hard
// breaks. No line starts with punctuation that belongs to the word before it (':', ',', '?',
// '!' and their kin), and a no-break space (U+00A0, U+202F) holds its two words together. A
// word wider than max_width (a long path, a file name) is broken after its separators ('/',
// '\', '-', '_') or before its extension's full stop, and where a part is still too wide,
// between two characters elsewhere.
std::vector<std::string> wrap_words(const TextMeasure& measure, std::string_view text, double size,
                                    Weight weight, double max_width);

// A word on a rounded box of `fill` (an ad's mark): the box `least`, or wider to the right where
// the word needs more room, the word centred on it with its top at `top`.
struct Tag {
  Box least;
  std::string word;
  double top = 0;
  double size = 24;
  Shade fill = Shade::Ad;
  Shade ink = Shade::OnPrimary;
};
void add_tag(Scene& scene, const Tag& tag, const TextMeasure& measure);

// Adds each line centred on x, from top y down, `leading` apart.
void add_lines(Scene& scene, const std::vector<std::string>& lines, double x, double y,
               double size, double leading, Weight weight, Shade shade);

}  // namespace korvana::overlay
