/*
 * Lays out a box with a text and a row of buttons, then waits for one choice. The constructor
 * fixes the positions and the label size in a 640 by 960 space, and scene() draws from them
 * without wrapping the text again. The first tap or key that picks a button sets chosen_; from
 * then on input is ignored.
 */
#include "common/overlays/choice_box.h"

#include <algorithm>
#include "text/translate.h"

namespace korvana::overlay {
namespace {

constexpr double kTitleSize = 36;
constexpr double kTextSize = 26;
constexpr double kLeading = 36;
constexpr double kButtonSize = 30;
// A label wider than its button is drawn smaller, down to this size, keeping kLabelMargin clear
// on either side; every button of the box takes the same size.
constexpr double kLeastButtonSize = 22;
constexpr double kLabelMargin = 16;
constexpr double kButtonHeight = 80;
constexpr double kGap = 20;

}  // namespace

ChoiceBox::ChoiceBox(Style style, std::string title, std::string text,
                     std::vector<std::string> buttons, const TextMeasure& measure)
    : style_(style), title_(std::move(title)), measure_(&measure) {
  const bool full = style == Style::FullScreen;
  const double x0 = full ? 0 : 60, x1 = full ? 640 : 580;
  const double inner0 = x0 + 40, inner1 = x1 - 40;
  lines_ = wrap_words(measure, text, kTextSize, Weight::Regular, inner1 - inner0);
  const double title_height = title_.empty() ? 0 : kTitleSize + 28;
  const double text_height = static_cast<double>(lines_.size()) * kLeading;
  const double height = 44 + title_height + text_height + 36 + kButtonHeight + 40;
  // One text line and no title give a height of 236, so a card runs from 362 to 598. One taller
  // than 920 starts at 20 and grows downwards.
  double top = full ? 0 : std::max(20.0, 480 - height / 2);
  double bottom = full ? 960 : top + height;
  panel_ = {x0, top, x1, bottom};
  if (full) add_tag(mark_, {{24, 24, 104, 68}, std::string(text::tr("Ad")), 32, 26}, measure);
  title_top_ = full ? 300 : top + 44;
  text_top_ = title_top_ + title_height;
  const double button_top = full ? 820 : bottom - 40 - kButtonHeight;
  // Counting at least one button keeps the width below from being divided by zero.
  const double n = static_cast<double>(std::max<std::size_t>(buttons.size(), 1));
  const double width = (inner1 - inner0 - (n - 1) * kGap) / n;
  button_size_ = kButtonSize;
  for (const std::string& label : buttons) {
    const double room = width - 2 * kLabelMargin;
    const double natural = measure.width(label, kButtonSize, Weight::Bold);
    // The labels share the size the widest one needs. With two buttons on a card, each is 210 wide
    // with 178 of room: a label 200 wide is drawn at 26.7, one of 300 would need 17.8 and gets 22.
    if (natural > room) button_size_ = std::min(button_size_, std::max(kLeastButtonSize, kButtonSize * room / natural));
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    double bx = inner0 + static_cast<double>(i) * (width + kGap);
    bool last = i + 1 == buttons.size();
    buttons_.push_back({{bx, button_top, bx + width, button_top + kButtonHeight},
                        std::move(buttons[i]), last ? Shade::Primary : Shade::Quiet,
                        last ? Shade::OnPrimary : Shade::Ink});
  }
}

void ChoiceBox::tap(double x, double y) {
  if (finished()) return;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].box.contains(x, y)) chosen_ = i;
  }
}

void ChoiceBox::key(const KeyPress& k) {
  // Without buttons, size() - 1 would wrap round to a huge index.
  if (finished() || buttons_.empty()) return;
  if (k.kind == KeyPress::Kind::Enter) chosen_ = buttons_.size() - 1;
  if (k.kind == KeyPress::Kind::Escape) chosen_ = 0;
}

Scene ChoiceBox::scene() const {
  Scene s;
  // Shapes go in from back to front, the dimmed backdrop first.
  if (style_ == Style::Card) s.push_back(SceneRect{{0, 0, 640, 960}, 0, Shade::Dim});
  s.push_back(SceneRect{panel_, style_ == Style::Card ? 28.0 : 0.0, Shade::Panel});
  if (style_ == Style::FullScreen) {
    s.insert(s.end(), mark_.begin(), mark_.end());
  }
  if (!title_.empty()) s.push_back(SceneText{title_, 320, title_top_, kTitleSize, Weight::Bold, Shade::Ink});
  add_lines(s, lines_, 320, text_top_, kTextSize, kLeading, Weight::Regular, Shade::Ink);
  for (const Button& b : buttons_) add_button(s, b, button_size_, *measure_);
  return s;
}

}  // namespace korvana::overlay
