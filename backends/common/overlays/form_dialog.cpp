/*
 * Draws a form and edits its fields as UTF-8 text until it is confirmed or cancelled. The
 * constructor cleans the given values and fixes the layout; tap() and key() then change the
 * focused entry or call finish(), after which both ignore input. Carets are byte offsets, moved by
 * previous_start() and next_start() so that they step over whole characters. scene() works out the
 * visible part of each field anew, so scrolling needs no stored state.
 */
#include "common/overlays/form_dialog.h"

#include <algorithm>

namespace korvana::overlay {
namespace {

constexpr double kLeft = 60, kRight = 580, kInset = 40;
constexpr double kTitleSize = 32, kTitleLeading = 40;
constexpr double kNoteSize = 20, kNoteLeading = 26;
constexpr double kLabelSize = 22, kValueSize = 26, kPadding = 16;
constexpr double kLabelHeight = 34, kFieldHeight = 64, kFieldGap = 18;
constexpr double kButtonSize = 30, kButtonHeight = 80, kGap = 20;
// Longer than any address or password a person types; pasted text beyond it is cut.
constexpr std::size_t kMaxBytes = 2048;
const std::string kDot = "\u2022";

// In UTF-8 the bytes after the first of a character have the top bits 10.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// In a text of one two-byte é, starting from 2, it passes the continuation byte at 1 and stops at
// 0.
std::size_t previous_start(const std::string& s, std::size_t i) {
  if (i == 0) return 0;
  do --i;
  while (i > 0 && continuation(s[i]));
  return i;
}

std::size_t next_start(const std::string& s, std::size_t i) {
  if (i >= s.size()) return s.size();
  do ++i;
  while (i < s.size() && continuation(s[i]));
  return i;
}

// Text as a field takes it: line breaks, tabs and other control bytes left out.
std::string printable(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  }
  return out;
}

// A text left-aligned at x: the scene's texts are centred on their x.
SceneText left_aligned(std::string text, double x, double y, double size, Weight weight, Shade shade,
                       const TextMeasure& measure) {
  // A text 100 wide that should begin at 116 is centred on 166.
  const double width = measure.width(text, size, weight);
  return SceneText{std::move(text), x + width / 2, y, size, weight, shade};
}

}  // namespace

FormDialog::FormDialog(std::string title, std::string note, std::vector<Field> fields,
                       std::string cancel, std::string confirm, const TextMeasure& measure)
    : measure_(measure) {
  const double inner0 = kLeft + kInset, inner1 = kRight - kInset;
  title_lines_ = wrap_words(measure, title, kTitleSize, Weight::Bold, inner1 - inner0);
  if (!note.empty()) note_lines_ = wrap_words(measure, note, kNoteSize, Weight::Regular, inner1 - inner0);
  const double title_height = static_cast<double>(title_lines_.size()) * kTitleLeading +
                              static_cast<double>(note_lines_.size()) * kNoteLeading;
  const double per_field = kLabelHeight + kFieldHeight + kFieldGap;
  const double height = 44 + title_height + 20 + static_cast<double>(fields.size()) * per_field +
                        20 + kButtonHeight + 40;
  // One title line, no note and two fields give a height of 476, so the card runs from 242 to 718.
  // The field boxes start at 380 and 496, the buttons at 598. y below adds up the same parts as
  // height, so a change to one belongs in both.
  const double top = std::max(20.0, 480 - height / 2);
  panel_ = {kLeft, top, kRight, top + height};
  double y = top + 44 + title_height + 20;
  for (Field& f : fields) {
    f.value = printable(f.value).substr(0, kMaxBytes);
    const std::size_t caret = f.value.size();
    entries_.push_back({std::move(f), caret, {inner0, y + kLabelHeight, inner1, y + kLabelHeight + kFieldHeight}});
    y += per_field;
  }
  y += 20;
  const double width = (inner1 - inner0 - kGap) / 2;
  // tap() relies on this order: cancel at 0, confirm at 1.
  buttons_.push_back({{inner0, y, inner0 + width, y + kButtonHeight}, std::move(cancel), Shade::Quiet, Shade::Ink});
  buttons_.push_back({{inner1 - width, y, inner1, y + kButtonHeight}, std::move(confirm), Shade::Primary,
                      Shade::OnPrimary});
}

void FormDialog::finish(bool confirmed) {
  finished_ = true;
  confirmed_ = confirmed;
}

void FormDialog::tap(double x, double y) {
  if (finished_) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].box.contains(x, y)) {
      focus_ = i;
      // The caret goes to the end, wherever in the field the tap fell.
      entries_[i].caret = entries_[i].field.value.size();
    }
  }
  if (buttons_[0].box.contains(x, y)) finish(false);
  if (buttons_[1].box.contains(x, y)) finish(true);
}

void FormDialog::insert(const std::string& text) {
  Entry& e = entries_[focus_];
  std::string add = printable(text);
  // min keeps the unsigned subtraction from wrapping. With 2047 bytes held, one is left: a pasted
  // é needs two, so cut falls back to 0 and nothing goes in.
  const std::size_t room = kMaxBytes - std::min(kMaxBytes, e.field.value.size());
  if (add.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && continuation(add[cut])) --cut;  // never half a character
    add.resize(cut);
  }
  e.field.value.insert(e.caret, add);
  e.caret += add.size();
}

void FormDialog::key(const KeyPress& k) {
  // entries_[focus_] below needs at least one field; without any, only taps work.
  if (finished_ || entries_.empty()) return;
  Entry& e = entries_[focus_];
  using K = KeyPress::Kind;
  switch (k.kind) {
    case K::Text: insert(k.text); break;
    case K::Backspace: {
      // At the start of the text, from equals the caret and nothing is erased.
      const std::size_t from = previous_start(e.field.value, e.caret);
      e.field.value.erase(from, e.caret - from);
      e.caret = from;
      break;
    }
    case K::Left: e.caret = previous_start(e.field.value, e.caret); break;
    case K::Right: e.caret = next_start(e.field.value, e.caret); break;
    case K::Tab:
    case K::BackTab: {
      const std::size_t n = entries_.size();
      // Adding n - 1 steps back without going below zero: of three fields, 0 goes to (0 + 2) % 3 =
      // 2.
      focus_ = k.kind == K::Tab ? (focus_ + 1) % n : (focus_ + n - 1) % n;
      entries_[focus_].caret = entries_[focus_].field.value.size();
      break;
    }
    case K::Enter: finish(true); break;
    case K::Escape: finish(false); break;
    case K::Digit: break;  // digits come as text too
  }
}

std::vector<std::string> FormDialog::values() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.field.value);
  return out;
}

std::string FormDialog::shown(const Entry& e, std::size_t end) const {
  if (e.field.kind != Field::Kind::Secret) return e.field.value.substr(0, end);
  std::string dots;
  // end counts bytes of the value, not of the dots: "aé" with end 3 gives two dots.
  for (std::size_t i = 0; i < end; i = next_start(e.field.value, i)) dots += kDot;
  return dots;
}

Scene FormDialog::scene() const {
  Scene s;
  s.push_back(SceneRect{{0, 0, 640, 960}, 0, Shade::Dim});
  s.push_back(SceneRect{panel_, 28, Shade::Panel});
  add_lines(s, title_lines_, 320, panel_.y0 + 44, kTitleSize, kTitleLeading, Weight::Bold, Shade::Ink);
  add_lines(s, note_lines_, 320,
            panel_.y0 + 44 + static_cast<double>(title_lines_.size()) * kTitleLeading, kNoteSize,
            kNoteLeading, Weight::Regular, Shade::Muted);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const Box& b = e.box;
    s.push_back(left_aligned(e.field.label, b.x0, b.y0 - kLabelHeight + 4, kLabelSize, Weight::Regular,
                             Shade::Muted, measure_));
    // Four units larger than the field on each side and drawn before it, so only a rim shows.
    if (i == focus_) s.push_back(SceneRect{{b.x0 - 4, b.y0 - 4, b.x1 + 4, b.y1 + 4}, 14, Shade::Focus});
    s.push_back(SceneRect{b, 12, Shade::Field});
    // The part of the text that fits the field, keeping the caret in view.
    const std::string all = shown(e, e.field.value.size());
    // In a secret, a dot takes three bytes whatever it stands for, so the caret's offset must be
    // counted in the shown text: after "aé" it is 6, not 3.
    const std::size_t caret = shown(e, e.caret).size();
    const double room = b.x1 - b.x0 - 2 * kPadding;
    std::size_t from = 0;
    // Characters leave on the left until the text before the caret fits; the room that remains is
    // then filled to its right. With the caret at the end of a long value, the tail shows.
    while (from < caret && measure_.width(all.substr(from, caret - from), kValueSize, Weight::Regular) > room) {
      from = next_start(all, from);
    }
    std::size_t to = caret;
    while (to < all.size() &&
           measure_.width(all.substr(from, next_start(all, to) - from), kValueSize, Weight::Regular) <= room) {
      to = next_start(all, to);
    }
    const double text_x = b.x0 + kPadding;
    const double text_y = b.centre_y() - kValueSize * 0.6;
    if (to > from) {
      s.push_back(left_aligned(all.substr(from, to - from), text_x, text_y, kValueSize, Weight::Regular,
                               Shade::Ink, measure_));
    }
    if (i == focus_) {
      const double x = text_x + measure_.width(all.substr(from, caret - from), kValueSize, Weight::Regular);
      s.push_back(SceneRect{{x, b.centre_y() - 17, x + 2, b.centre_y() + 17}, 0, Shade::Ink});
    }
  }
  for (const Button& button : buttons_) add_button(s, button, kButtonSize, measure_);
  return s;
}

}  // namespace korvana::overlay
