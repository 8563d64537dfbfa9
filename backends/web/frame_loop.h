#pragma once
// The app's 30 frames a second, run from the browser's frame callback.

namespace korvana::web {

// Calls `frame(user)` once every 1/30 s for as long as the page lives; `frame` returns whether
// it changed what the page shows. A callback that comes late catches up a few frames (counted
// as dropped, see shell/stats.js); after a longer gap (a hidden tab) the loop simply resumes.
// While the screen changes, frames run in step with the display; on a screen at rest, from a
// timer, so that the browser does no rendering work for them.
void run_frame_loop(bool (*frame)(void* user), void* user);

}  // namespace korvana::web
