#pragma once
// A card with an optional title, a text and one to three buttons in a row: the message box
// (OK), the sign-in prompt (Refuse, Allow) and the interstitial ad (Close). Enter picks the last
// button, Escape the first.

#include <optional>
#include <string>
#include <vector>

#include "common/overlays/overlay_input.h"
#include "common/overlays/overlay_scene.h"

namespace korvana::overlay {

class ChoiceBox {
 public:
  enum class Style { Card, FullScreen };

  ChoiceBox(Style style, std::string title, std::string text, std::vector<std::string> buttons,
            const TextMeasure& measure);

  void tap(double x, double y);
  void key(const KeyPress& k);

  bool finished() const { return chosen_.has_value(); }
  // Once finished: the index of the button chosen.
  std::size_t chosen() const { return chosen_.value_or(0); }

  Scene scene() const;

 private:
  Style style_;
  std::string title_;
  std::vector<std::string> lines_;
  std::vector<Button> buttons_;
  std::optional<std::size_t> chosen_;
  Scene mark_;  // the full-screen style's ad mark
  const TextMeasure* measure_;  // the buttons' labels are fitted by it
  Box panel_;
  double title_top_ = 0;
  double button_size_ = 0;  // the buttons' label size, set by the constructor
  double text_top_ = 0;
};

}  // namespace korvana::overlay
