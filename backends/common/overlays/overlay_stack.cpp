/*
 * Queues overlays and feeds input to the front one. Opening appends at the back; a tap or key goes
 * to the front overlay, then settle() removes it if that finished it and runs its callback, and
 * last refresh_scene() rebuilds the cached scene. Every change to the queue has to end in
 * refresh_scene(), or scene() would go on returning the old picture.
 */
#include "common/overlays/overlay_stack.h"

namespace korvana::overlay {

void OverlayStack::open(NumberDialog dialog, NumberDone done) {
  // Only the callback slot matching the overlay's type is filled; settle() picks the slot by that
  // type.
  open_.push_back({std::move(dialog), std::move(done), {}, {}});
  refresh_scene();
}

void OverlayStack::open(ChoiceBox box, ChoiceDone done) {
  open_.push_back({std::move(box), {}, std::move(done), {}});
  refresh_scene();
}

void OverlayStack::open(PickList list, ChoiceDone done) {
  open_.push_back({std::move(list), {}, std::move(done), {}});
  refresh_scene();
}

void OverlayStack::open(FormDialog form, FormDone done) {
  open_.push_back({std::move(form), {}, {}, std::move(done)});
  refresh_scene();
}

bool OverlayStack::takes_text() const {
  return !open_.empty() && std::holds_alternative<FormDialog>(open_.front().overlay);
}

bool OverlayStack::tap(double x, double y) {
  if (open_.empty()) return false;
  std::visit([&](auto& o) { o.tap(x, y); }, open_.front().overlay);
  settle();
  // After settle(), so that the scene shows the next overlay in line, or one the callback has just
  // opened.
  refresh_scene();
  return true;
}

bool OverlayStack::key(const KeyPress& k) {
  if (open_.empty()) return false;
  std::visit([&](auto& o) { o.key(k); }, open_.front().overlay);
  settle();
  refresh_scene();
  return true;
}

void OverlayStack::refresh_scene() {
  front_ = open_.empty()
               ? Scene{}
               : std::visit([](const auto& o) { return o.scene(); }, open_.front().overlay);
}

void OverlayStack::settle() {
  // Needs an open overlay: tap() and key() return early when there is none.
  Entry& front = open_.front();
  bool done = std::visit([](const auto& o) { return o.finished(); }, front.overlay);
  if (!done) return;
  // Taken off first: the owner may open another overlay from its callback.
  Entry entry = std::move(front);
  // This ends the life of what `front` refers to; from here on only the moved-out entry is used.
  open_.pop_front();
  if (auto* d = std::get_if<NumberDialog>(&entry.overlay)) {
    if (entry.number_done) entry.number_done(d->confirmed(), d->value());
  } else if (auto* box = std::get_if<ChoiceBox>(&entry.overlay); box && entry.choice_done) {
    entry.choice_done(box->chosen());
  } else if (auto* list = std::get_if<PickList>(&entry.overlay); list && entry.choice_done) {
    entry.choice_done(list->chosen());
  } else if (auto* form = std::get_if<FormDialog>(&entry.overlay); form && entry.form_done) {
    entry.form_done(form->confirmed(), form->confirmed() ? form->values() : std::vector<std::string>{});
  }
}

}  // namespace korvana::overlay
