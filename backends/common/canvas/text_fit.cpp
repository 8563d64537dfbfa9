/*
 * Chooses the size and line breaks at which a text fits its place. fit_text tries the full size,
 * then wrapped lines at falling sizes, then the unwrapped text shrunk, and marks what still does
 * not fit as overflowing. fit_label asks it first for a single line and then for a block, and
 * works out where the first line goes. Widths come from the TextMeasure passed in, and room_for
 * says how much width there is.
 */
#include "common/canvas/text_fit.h"

#include <algorithm>
#include <vector>

#include "common/canvas/font_metrics.h"
#include "common/overlays/overlay_scene.h"

namespace korvana::common {
namespace {

// The cap height's middle lies this far below a line's top, in font sizes: a line placed so is
// centred on its button.
constexpr double kCapMiddle = 0.58;

// Wrapping is tried at the role's size and at sizes this many even steps apart down to the floor.
constexpr int kWrapSteps = 5;

template <class Lines>
double widest(const overlay::TextMeasure& measure, const Lines& lines, double size, core::Weight weight) {
  double w = 0;
  for (const auto& line : lines) w = std::max(w, measure.width(line, size, weight));
  return w;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += lines[i];
  }
  return out;
}

TextFit drawn(double size, std::string lines, bool overflows = false) {
  return {size, size * kLineHeight, std::move(lines), overflows};
}

}  // namespace

double room_for(double x, platform::Align align, const platform::Rect& place) {
  const double x0 = std::max(place.x0, kSideMargin);
  const double x1 = std::min(place.x1, platform::kCanvasWidth - kSideMargin);
  // A centred text grows to both sides, so the nearer one counts twice: at x 100 in a place from 0
  // to 300 the margin leaves 84 on the left, and the room is 168.
  return align == platform::Align::Centre ? 2 * std::min(x - x0, x1 - x) : x1 - x;
}

TextFit fit_text(std::string_view text, const core::FontRole& role, double x, double y,
                 platform::Align align, const platform::Rect& place,
                 const overlay::TextMeasure& measure) {
  const double full = role.size;
  const double room = room_for(x, align, place);
  const double wide = widest(measure, overlay::split_lines(text), full, role.weight);
  if (wide <= room) return drawn(full, std::string(text));

  // Width is taken to grow in proportion to size: a text 400 wide at size 40 with a room of 300
  // gets size 30.
  const double shrunk = room > 0 ? full * room / wide : 0;  // the size at which it fits unwrapped
  const double floor = full * kFloor;
  const double height = place.y1 - y;
  const auto wrapped_at = [&](double size) {
    return overlay::wrap_words(measure, text, size, role.weight, room);
  };
  if (height > 0) {
    // For a full size of 40 the steps are 40, 38, 36, 34, 32 and 30, so the first that fits is the
    // largest.
    for (int step = 0; step <= kWrapSteps; ++step) {
      const double size = full - (full - floor) * step / kWrapSteps;
      if (size <= shrunk) break;  // smaller than unwrapped: no gain
      const auto lines = wrapped_at(size);
      const double lines_height = static_cast<double>(lines.size()) * size * kLineHeight;
      if (widest(measure, lines, size, role.weight) <= room && lines_height <= height) {
        return drawn(size, joined(lines));
      }
    }
  }
  if (shrunk >= floor) return drawn(shrunk, std::string(text));
  if (height <= 0) return drawn(std::max(shrunk, 0.0), std::string(text), true);
  const auto lines = wrapped_at(floor);
  const double wrapped_wide = widest(measure, lines, floor, role.weight);
  // The floor gives way here so that the widest line keeps within the room; a negative room counts
  // as 0.
  const double size = wrapped_wide > room ? floor * std::max(room, 0.0) / wrapped_wide : floor;
  return drawn(size, joined(lines), true);
}

LabelFit fit_label(std::string_view words, int size, double x, double y, double room,
                   double height, const overlay::TextMeasure& measure) {
  const core::FontRole role{size, core::Weight::Bold};
  // A place without height keeps fit_text from wrapping, so words too wide even at the floor come
  // back as overflowing and are tried again in a block.
  const platform::Rect line{x - room / 2, y, x + room / 2, y};
  TextFit fit = fit_text(words, role, x, y, platform::Align::Centre, line, measure);
  if (fit.overflows) {
    const platform::Rect block{x - room / 2, y - height / 2, x + room / 2, y + height / 2};
    fit = fit_text(words, role, x, block.y0, platform::Align::Centre, block, measure);
  }
  const double lines = static_cast<double>(overlay::split_lines(fit.lines).size());
  // Two lines at size 20 have a leading of 23.4, so the top lies 11.7 + 11.6 = 23.3 above y.
  const double top = y - (lines - 1) * fit.leading / 2 - fit.size * kCapMiddle;
  return {std::move(fit), top};
}

}  // namespace korvana::common
