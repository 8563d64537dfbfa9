#pragma once
// The overlays a backend has open, shown one at a time in the order they were opened. While
// any is open, taps and keys go to the front one only; the app's frame loop goes on beneath.

#include <deque>
#include <functional>
#include <variant>

#include "common/overlays/choice_box.h"
#include "common/overlays/form_dialog.h"
#include "common/overlays/number_dialog.h"
#include "common/overlays/pick_list.h"

namespace korvana::overlay {

class OverlayStack {
 public:
  using NumberDone = std::function<void(bool confirmed, double value)>;
  using ChoiceDone = std::function<void(std::size_t choice)>;
  using FormDone = std::function<void(bool confirmed, std::vector<std::string> values)>;

  void open(NumberDialog dialog, NumberDone done);
  void open(ChoiceBox box, ChoiceDone done);
  void open(PickList list, ChoiceDone done);
  void open(FormDialog form, FormDone done);

  bool empty() const { return open_.empty(); }
  // Input for the front overlay. False when none is open: the input belongs to the app.
  bool tap(double x, double y);
  bool key(const KeyPress& k);
  // Whether the front overlay takes typed text (a form): the backend then turns on its text
  // input, which on a phone shows the keyboard.
  bool takes_text() const;
  // What the front overlay shows; empty when none is open. Made anew only when an overlay opens
  // or takes input, so that a frame loop can ask for it every frame.
  const Scene& scene() const { return front_; }

 private:
  struct Entry {
    std::variant<NumberDialog, ChoiceBox, PickList, FormDialog> overlay;
    NumberDone number_done;
    ChoiceDone choice_done;
    FormDone form_done;
  };
  // Closes the front overlay if its input finished it, then tells its owner.
  void settle();
  void refresh_scene();

  std::deque<Entry> open_;
  Scene front_;
};

}  // namespace korvana::overlay
