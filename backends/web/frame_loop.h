#pragma once
// The app's 30 frames a second, run from the browser's frame callback.

namespace korvana::web {

// Calls `frame(user)` once every 1/30 s for as long as the page lives. A callback that comes
// late catches up a few frames (counted as dropped, see shell/stats.js); after a longer gap
// (a hidden tab) the loop simply resumes.
void run_frame_loop(void (*frame)(void* user), void* user);

}  // namespace korvana::web
