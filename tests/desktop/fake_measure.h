#pragma once
// A text measure for layout tests: every character is half the font size wide.

#include "common/overlays/overlay_scene.h"

namespace korvana::testing {

class FakeMeasure final : public overlay::TextMeasure {
 public:
  double width(std::string_view line, double size, core::Weight) const override {
    return static_cast<double>(line.size()) * size / 2;
  }
};

}  // namespace korvana::testing
