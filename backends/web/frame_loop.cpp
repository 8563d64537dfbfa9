#include "web/frame_loop.h"

#include <emscripten/html5.h>

#include "runtime/runtime.h"
#include "web/page.h"

namespace korvana::web {

namespace {

constexpr double kFrameMs = 1000.0 / rt::kFramesPerSecond;
// The browser's callbacks come at the display's rate with some jitter: a frame that is due
// within this much runs now rather than a whole display refresh later.
constexpr double kEarlyMs = 4.0;
constexpr int kMostCatchUp = 3;

struct Loop {
  void (*frame)(void*);
  void* user;
  double next_due = -1;
};

EM_BOOL on_animation_frame(double now, void* data) {
  Loop& loop = *static_cast<Loop*>(data);
  if (loop.next_due < 0) loop.next_due = now;
  if (now < loop.next_due - kEarlyMs) return EM_TRUE;
  const auto late = static_cast<int>((now - loop.next_due) / kFrameMs);
  if (late > kMostCatchUp) {
    loop.next_due = now;  // back from a pause: resume rather than race through the gap
  } else if (late > 0) {
    kv_frames_dropped(late);
    for (int i = 0; i < late; ++i) loop.frame(loop.user);
    loop.next_due += late * kFrameMs;
  }
  loop.frame(loop.user);
  loop.next_due += kFrameMs;
  return EM_TRUE;
}

}  // namespace

void run_frame_loop(void (*frame)(void* user), void* user) {
  static Loop loop{frame, user};
  emscripten_request_animation_frame_loop(on_animation_frame, &loop);
}

}  // namespace korvana::web
