/*
 * Keeps the overlays in a queue in opening order, so closing the front one brings the next
 * forward.
 */
#include "common/script/open_overlays.h"

#include <algorithm>

namespace korvana::common {

void OpenOverlays::open_once(OpenOverlay::Kind kind) {
  if (std::none_of(open_.begin(), open_.end(), [&](const OpenOverlay& o) { return o.kind == kind; })) {
    open_.push_back({kind, {}, 0, 0, {}, {}, {}});
  }
}

void OpenOverlays::close(OpenOverlay::Kind kind) {
  std::erase_if(open_, [&](const OpenOverlay& o) { return o.kind == kind; });
}

void OpenOverlays::close_dialog(int id) {
  std::erase_if(open_, [&](const OpenOverlay& o) {
    // The kind is tested too because open_once() gives its overlays the id 0, which a dialog may
    // also have.
    return (o.kind == OpenOverlay::Kind::NumberDialog || o.kind == OpenOverlay::Kind::Question) &&
           o.dialog_id == id;
  });
}

const OpenOverlay* OpenOverlays::question(int id) const {
  const auto it = std::find_if(open_.begin(), open_.end(), [&](const OpenOverlay& o) {
    return o.kind == OpenOverlay::Kind::Question && o.dialog_id == id;
  });
  // Points into the queue, so use it before anything is closed.
  return it == open_.end() ? nullptr : &*it;
}

}  // namespace korvana::common
