#include "web/frame_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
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
  bool (*frame)(void*);
  void* user;
  double next_due = -1;
  bool hidden = false;  // the page, as its last visibility change said
  int repeating = 0;    // the timer of a screen at rest, while one runs (kv_repeat)
};

// Runs the frames due at `now`, catching up a few late ones; returns whether the last one
// changed the screen, or nothing ran.
bool run_due(Loop& loop, double now, bool& ran) {
  ran = false;
  if (loop.next_due < 0) loop.next_due = now;
  if (now < loop.next_due - kEarlyMs) return false;
  ran = true;
  const auto late = static_cast<int>((now - loop.next_due) / kFrameMs);
  bool changed = false;
  if (late > kMostCatchUp) {
    loop.next_due = now;  // back from a pause: resume rather than race through the gap
  } else if (late > 0) {
    kv_frames_dropped(late);
    for (int i = 0; i < late; ++i) changed = loop.frame(loop.user) || changed;
    loop.next_due += late * kFrameMs;
  }
  changed = loop.frame(loop.user) || changed;
  loop.next_due += kFrameMs;
  return changed;
}

void on_timer(void* data);

EM_BOOL on_animation_frame(double now, void* data) {
  Loop& loop = *static_cast<Loop*>(data);
  bool ran = false;
  const bool changed = run_due(loop, now, ran);
  if (changed || !ran || loop.hidden) {
    emscripten_request_animation_frame(on_animation_frame, &loop);
  } else {
    emscripten_set_timeout(on_timer, loop.next_due - now, &loop);
  }
  return EM_FALSE;
}

// While frames change the screen, the next one runs from the browser's frame callback, in step
// with the display. On a screen at rest they run from a timer: a frame callback requested at
// every display refresh would make the browser update its rendering each time, with nothing to
// show. The timer repeats once a frame (the browser keeps it, so a frame at rest sets none),
// started when a frame is due; as its whole milliseconds fall a little short of a frame, after
// some frames a tick comes too early to run one, and the loop waits for the frame with a timer
// of its own and repeats from there. A hidden page runs no frames, as the browser calls no frame
// callback while it is hidden.
void at_rest(Loop& loop, double now) {
  bool ran = false;
  const bool changed = run_due(loop, now, ran);
  if (ran && !changed && !loop.hidden) {
    if (loop.repeating == 0) loop.repeating = kv_repeat(kFrameMs);
    return;
  }
  if (loop.repeating != 0) kv_stop_repeating(loop.repeating);
  loop.repeating = 0;
  if (!ran && !loop.hidden) {
    emscripten_set_timeout(on_timer, loop.next_due - now, &loop);
  } else {
    emscripten_request_animation_frame(on_animation_frame, &loop);
  }
}

void on_timer(void* data) { at_rest(*static_cast<Loop*>(data), emscripten_performance_now()); }

EM_BOOL on_visibility_change(int /*type*/, const EmscriptenVisibilityChangeEvent* event,
                             void* data) {
  static_cast<Loop*>(data)->hidden = event->hidden != 0;
  return EM_FALSE;
}

Loop* the_loop = nullptr;

}  // namespace

// A tick of the repeating timer, with the page's clock.
extern "C" EMSCRIPTEN_KEEPALIVE void kv_frame_due(double now) { at_rest(*the_loop, now); }

void run_frame_loop(bool (*frame)(void* user), void* user) {
  static Loop loop{frame, user};
  the_loop = &loop;
  EmscriptenVisibilityChangeEvent status;
  loop.hidden = emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
  emscripten_set_visibilitychange_callback(&loop, EM_FALSE, on_visibility_change);
  emscripten_request_animation_frame(on_animation_frame, &loop);
}

}  // namespace korvana::web
