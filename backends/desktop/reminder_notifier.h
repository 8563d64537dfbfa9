#pragma once
// Reminders on the desktop: kept in the schedule file of the data folder and shown through the
// desktop's notification service (notify-send) once due, at start-up and while the app runs.
// A schedule file that cannot be read or written is left alone: reminders then live in memory
// for this run. Without notify-send a due reminder is dropped silently.

#include <string>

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
  // Shows and removes every reminder that is due.
  void deliver_due();

 private:
  void store();

  platform::FileSystem& fs_;
  std::string path_;
  Launcher& launcher_;
  const platform::Clock& clock_;
  Schedule schedule_;
  bool file_usable_ = true;
};

}  // namespace korvana::desktop
