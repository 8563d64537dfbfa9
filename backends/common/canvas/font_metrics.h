#pragma once
// The app's font (DejaVu Sans, regular and bold, the font both painters draw with) as a table
// generated from its files when the app is built (scripts/build/font_metrics.py): each
// character's advance and the kerning pairs. Texts are measured from it, so that every backend
// lays texts out alike whatever its renderer measures.

#include <span>
#include <string>
#include <string_view>

#include "common/overlays/overlay_scene.h"
#include "core/fonts.h"

namespace korvana::common {

struct Advance {
  char32_t character;
  int units;
};
struct Kern {
  char32_t left, right;
  int units;
};
// One face: advances sorted by character, kerning pairs sorted by (left, right).
struct FaceMetrics {
  int units_per_em;
  std::span<const Advance> advances;
  std::span<const Kern> kerns;
};
extern const FaceMetrics kRegularFace;
extern const FaceMetrics kBoldFace;

// The width of one line at font size `size`, in the same units. A character the table lacks
// (or a byte that is not UTF-8) is measured as '?'.
double text_width(std::string_view line, double size, core::Weight weight);

// The characters of `text` the face lacks, each once, in the order they first come: the
// painters draw a stand-in box for them, a fault of the text that the tests catch. A byte that
// is not UTF-8 counts as U+FFFD.
std::u32string missing_characters(std::string_view text, core::Weight weight);

// The same, for the overlays' layout.
class FontMetricsMeasure final : public overlay::TextMeasure {
 public:
  double width(std::string_view line, double size, core::Weight weight) const override {
    return text_width(line, size, weight);
  }
};

}  // namespace korvana::common
