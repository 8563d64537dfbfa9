#pragma once
// A canvas that keeps the draw calls and the actions of the last complete frame: the headless
// `screen` command prints them, the desktop and web backends draw the calls when they differ
// from the frame before, and the keyboard focus walks the actions.

#include <string>
#include <vector>

#include "common/canvas/text_fit.h"
#include "platform/actions.h"
#include "platform/canvas.h"

namespace korvana::common {

struct DrawCall {
  enum class Kind { Text, Image, Rect } kind = Kind::Text;
  int font_or_frame = 0;  // font for a text, frame for an image
  platform::Align align = platform::Align::Centre;
  platform::Colour colour = platform::Colour::Black;
  double x = 0;
  double y = 0;
  std::string content;  // the text, or the image's name; empty for a rectangle
  double w = 0;  // a rectangle's size; 0 for the others
  double h = 0;
  platform::Rect place;  // a text's place (Canvas::text); empty for the others
  // How a text is drawn in its place, or a sprite's button words on it, which the painters
  // follow; unused for a rectangle.
  TextFit fit;
  // A sprite's button words in the language in force (a catalogue's text or the English, which
  // live as long as the program), and where the fitted lines go: centred on label_x, the first
  // line's top at label_top. Empty for a sprite without words.
  std::string_view words;
  double label_x = 0;
  double label_top = 0;
  // The fit follows from the fields before it, so a comparison leaves it out; a sprite's words
  // follow from the language too, so they are compared.
  bool operator==(const DrawCall& o) const {
    return kind == o.kind && font_or_frame == o.font_or_frame && align == o.align &&
           colour == o.colour && x == o.x && y == o.y && content == o.content && w == o.w &&
           h == o.h && place == o.place && words == o.words;
  }
};

// A platform::Action that owns its names.
struct RecordedAction {
  std::string name;
  std::string english;
  platform::Rect area;
  platform::ActionState state = platform::ActionState::Ready;
  platform::ActionRole role = platform::ActionRole::Plain;
  long long screen = 0;
  platform::ActionChoice choice = platform::ActionChoice::None;
  bool operator==(const RecordedAction&) const = default;
};

class RecordingCanvas : public platform::Canvas, public platform::Actions {
 public:
  void begin_frame() override {
    used_ = 0;
    used_actions_ = 0;
    actions_differ_ = false;
  }
  void end_frame() override;
  void text(int font, double x, double y, platform::Align align, platform::Colour colour,
            std::string_view text, const platform::Rect& place) override;
  void image(std::string_view name, int frame, double x, double y) override;
  void rect(double x, double y, double w, double h, platform::Colour colour) override;
  void action(const platform::Action& action) override;

  const std::vector<DrawCall>& last_frame() const { return last_; }
  // The last complete frame's actions in reading order: top to bottom, then left to right.
  const std::vector<RecordedAction>& last_actions() const { return last_actions_; }
  // Whether the last complete frame's calls differ from the frame before (true for the first).
  bool changed() const { return changed_; }
  // Whether its actions differ from the frame before's (true for the first).
  bool actions_changed() const { return actions_changed_; }

 private:
  // The frame being drawn reuses the calls (and their strings' storage) of the frame before
  // last, so a steady screen allocates nothing.
  DrawCall& record(DrawCall::Kind kind, int font_or_frame, platform::Align align,
                   platform::Colour colour, double x, double y, double w, double h,
                   std::string_view content);

  std::vector<DrawCall> building_;
  std::size_t used_ = 0;
  std::vector<DrawCall> last_;
  // The actions as published, in the screens' order: a steady screen's frame only compares
  // each with the one in its place, and copies and sorts them only when they differ.
  std::vector<RecordedAction> published_;
  std::size_t used_actions_ = 0;
  bool actions_differ_ = false;  // this frame's published actions differ from the last frame's
  std::vector<RecordedAction> last_actions_;
  bool complete_ = false;  // a frame has been completed
  bool changed_ = true;
  bool actions_changed_ = true;
};

}  // namespace korvana::common
