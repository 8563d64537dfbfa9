#pragma once
// The composition root: which controller each room starts with, and one App built from the
// platform a backend supplies, on the runtime the backend owns.

#include "core/context.h"
#include "core/rooms.h"
#include "runtime/runtime.h"
#include "save/storage_health.h"
#include "app/unseeded_random.h"
#include "sync/synchronizer.h"

namespace korvana::app {

class App {
 public:
  // Gives `runtime` the app's rooms; the runtime outlives the app, and so does `listing`, the
  // backend's reader of the sync folder's listings.
  App(rt::Runtime& runtime, const core::Platform& platform, core::Addresses addresses,
      const sync::MultistatusReader& listing);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Enters the main menu's room (frame 0); a linked device syncs in the first frame.
  void start();
  // The window or page is in front again: a linked device syncs, at most once a minute.
  void came_to_foreground();
  // Runs one frame of the runtime, then checks the save file's health and, while writes fail,
  // draws the strip that says so over the frame. A backend calls it between the canvas's
  // begin_frame and end_frame.
  void run_frame();
  // The app is quitting (its window closed, the end of a script, the page hidden or closed):
  // what a failed write left owed to the save file is tried once more. A backend that can be
  // held up by a disk that does not answer bounds the wait (common/quit_deadline.h).
  void quitting() { storage_.write_owed_now(); }
  rt::Runtime& runtime() { return runtime_; }
  core::AppContext& context() { return ctx_; }
  sync::Synchronizer& sync() { return sync_; }
  save::StorageHealth& storage() { return storage_; }

 private:
  // Schedules the reminders on chosen days anew (the setting in force kept, the wall-clock time
  // of the time zone in force).
  void renew_reminders();
  static std::vector<rt::RoomSpec> rooms(App& app);
  // The screen stays on through a training day: from entering the training room until it is left.
  void keep_screen_on_in(core::Room room);

  rt::Runtime& runtime_;
  UnseededRandom device_ids_;  // for sync's id of this device
  sync::Synchronizer sync_;
  core::AppContext ctx_;
  save::StorageHealth storage_;
  bool screen_kept_on_ = false;
};

}  // namespace korvana::app
