#pragma once
// Reminders on the desktop: kept in the schedule file of the data folder and shown through the
// desktop's notification service (notify-send) once due while the app runs. A reminder leaves
// the schedule only once it has reached the user: notify-send ended well, or the user closed
// it in the app. One that notify-send could not show (not installed, no notification service)
// stays in the file, and every reminder due at start-up is shown in the app as an overlay.
// A schedule file that cannot be read or written is left alone: reminders then live in memory
// for this run.

#include <string>
#include <vector>

#include "common/overlays/overlay_stack.h"
#include "desktop/launcher.h"
#include "desktop/schedule.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/notifier.h"

namespace korvana::desktop {

class ReminderNotifier final : public platform::Notifier {
 public:
  ReminderNotifier(platform::FileSystem& fs, std::string path, Launcher& launcher,
                   const platform::Clock& clock);

  void schedule(platform::DateTime at, std::string_view title, std::string_view message,
                std::string_view data) override;
  // A computer's rest ends in sight of its user, who hears it: no alarm is needed.
  void arm_alarm(platform::DateTime, std::string_view, std::string_view) override {}
  void cancel_alarm() override {}
  void cancel_all() override;
  // Opens an overlay for every reminder that is due, for the app's start.
  void show_due(overlay::OverlayStack& overlays, const overlay::TextMeasure& measure);
  // Hands every reminder that has fallen due since to notify-send.
  void deliver_due();

 private:
  // Takes `r` out of the held reminders, and the file.
  void reached(const Reminder& r);
  void store();

  platform::FileSystem& fs_;
  std::string path_;
  Launcher& launcher_;
  const platform::Clock& clock_;
  Schedule schedule_;            // not due yet
  std::vector<Reminder> held_;  // due and not yet seen: with notify-send, missed, or on screen
  bool file_usable_ = true;
};

}  // namespace korvana::desktop
