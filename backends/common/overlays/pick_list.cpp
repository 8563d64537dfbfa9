/*
 * A card laid out once, in the constructor, on a canvas 640 wide and 960 high; tap() and key()
 * then only set the choice, and scene() draws from the stored boxes. Rows and buttons share one
 * numbering, rows first: with 3 rows, the first button is choice 3 and the second is 4. The first
 * choice made is final, as input after it is ignored.
 */
#include "common/overlays/pick_list.h"

#include <algorithm>

#include "text/translate.h"

namespace korvana::overlay {
namespace {

constexpr double kLeft = 60, kRight = 580, kInset = 40;
constexpr double kTitleSize = 32, kTitleLeading = 40;
constexpr double kNameSize = 26, kSmallestName = 16, kDetailSize = 20;
constexpr double kRowHeight = 84, kRowGap = 14;
constexpr double kButtonSize = 30, kButtonHeight = 80, kGap = 20;

// The end of `text` that fits `width`, after an ellipsis when something was cut: a folder's
// last parts say more than its first ones.
std::string fit_tail(const TextMeasure& measure, const std::string& text, double size, double width) {
  if (measure.width(text, size, Weight::Regular) <= width) return text;
  static const std::string kEllipsis = "\u2026";
  // Cuts one more byte off the front each time, so the first tail that fits is the longest one.
  for (std::size_t cut = 1; cut < text.size(); ++cut) {
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) continue;  // inside a character
    std::string tail = kEllipsis + text.substr(cut);
    if (measure.width(tail, size, Weight::Regular) <= width) return tail;
  }
  // Not even the last character fits beside the ellipsis, which then stands alone.
  return kEllipsis;
}

}  // namespace

PickList::PickList(const std::string& title, std::vector<Row> rows, std::vector<std::string> buttons,
                   const TextMeasure& measure)
    : rows_(std::move(rows)), measure_(&measure) {
  // Cut before anything is laid out, since the buttons' choice numbers start at the number of rows
  // kept: given 7 rows, the first button is choice 5.
  if (rows_.size() > kMaxRows) rows_.resize(kMaxRows);
  const double inner0 = kLeft + kInset, inner1 = kRight - kInset;
  // Leaves 12 free on each side of a row's centred text: 440 - 24 = 416.
  const double room = inner1 - inner0 - 24;
  title_lines_ = wrap_words(measure, title, kTitleSize, Weight::Bold, inner1 - inner0);
  const double title_height = static_cast<double>(title_lines_.size()) * kTitleLeading;
  const double n_rows = static_cast<double>(rows_.size());
  const double height = 44 + title_height + 24 + n_rows * (kRowHeight + kRowGap) + 22 +
                        kButtonHeight + 40;
  // Centred on the canvas, but never higher than 20 from its top. Three rows under a one-line
  // title make 44 + 40 + 24 + 3 * 98 + 22 + 80 + 40 = 544, so the card starts at 480 - 272 = 208.
  const double top = std::max(20.0, 480 - height / 2);
  panel_ = {kLeft, top, kRight, top + height};
  double y = top + 44 + title_height + 24;
  for (Row& row : rows_) {
    const double width = measure.width(row.name, kNameSize, Weight::Bold);
    // Shrinks in proportion to the excess: a name 520 wide in a room of 416 gets 26 * 416 / 520 =
    // 20.8. From a width of 676 on it stays at the smallest size, 16.
    row.name_size = width <= room ? kNameSize : std::max(kSmallestName, kNameSize * room / width);
    row.detail = fit_tail(measure, row.detail, kDetailSize, room);
    row_boxes_.push_back({inner0, y, inner1, y + kRowHeight});
    y += kRowHeight + kRowGap;
  }
  y += 22;
  // Counts at least one button, so that a list without buttons doesn't divide by zero. Two buttons
  // are (440 - 20) / 2 = 210 wide each.
  const double n = static_cast<double>(std::max<std::size_t>(buttons.size(), 1));
  const double width = (inner1 - inner0 - (n - 1) * kGap) / n;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const double bx = inner0 + static_cast<double>(i) * (width + kGap);
    buttons_.push_back({{bx, y, bx + width, y + kButtonHeight}, std::move(buttons[i]), Shade::Quiet,
                        Shade::Ink});
  }
}

void PickList::tap(double x, double y) {
  if (finished()) return;
  for (std::size_t i = 0; i < row_boxes_.size(); ++i) {
    // No break is needed: the boxes lie apart, so a tap hits at most one. A tap between them
    // leaves the list open.
    if (row_boxes_[i].contains(x, y)) chosen_ = i;
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].box.contains(x, y)) chosen_ = rows_.size() + i;
  }
}

void PickList::key(const KeyPress& k) {
  if (finished()) return;
  // A negative digit becomes a huge number here and fails the range check below, as 0 and digits
  // past the last row do.
  const auto digit = static_cast<std::size_t>(k.digit);
  if (k.kind == KeyPress::Kind::Digit && digit >= 1 && digit <= rows_.size()) chosen_ = digit - 1;
  if (k.kind == KeyPress::Kind::Enter && !rows_.empty()) chosen_ = 0;
  if (k.kind == KeyPress::Kind::Escape && !buttons_.empty()) chosen_ = rows_.size();
}

Scene PickList::scene() const {
  Scene s;
  s.push_back(SceneRect{{0, 0, 640, 960}, 0, Shade::Dim});
  s.push_back(SceneRect{panel_, 28, Shade::Panel});
  add_lines(s, title_lines_, 320, panel_.y0 + 44, kTitleSize, kTitleLeading, Weight::Bold,
            Shade::Ink);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Box& box = row_boxes_[i];
    s.push_back(SceneRect{box, 14, Shade::Key});
    // The text is placed by its top, so a shrunk name moves down by half of what it lost and keeps
    // its middle: at size 20 it starts at 12 + 3 = 15.
    s.push_back(SceneText{rows_[i].name, box.centre_x(), box.y0 + 12 + (kNameSize - rows_[i].name_size) / 2,
                          rows_[i].name_size, Weight::Bold, Shade::Ink});
    s.push_back(SceneText{rows_[i].detail, box.centre_x(), box.y0 + 48, kDetailSize, Weight::Regular,
                          Shade::Muted});
  }
  for (const Button& b : buttons_) add_button(s, b, kButtonSize, *measure_);
  return s;
}

BackupListWords backup_list_words() {
  return {std::string(text::tr("Choose a backup to restore")), std::string(text::tr("Cancel")),
          std::string(text::tr("Other File"))};
}

PickList backup_list(std::vector<PickList::Row> rows, const TextMeasure& measure) {
  BackupListWords words = backup_list_words();
  // Cancel goes first because Escape picks the first button.
  return PickList(std::move(words.title), std::move(rows), {std::move(words.cancel), std::move(words.other)},
                  measure);
}

}  // namespace korvana::overlay
