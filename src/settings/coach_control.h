#pragma once
// The Coach screen, from the settings screen's Coach: the voice coach's switch ("Voice: Off",
// "Voice: On"), a line where no voice answers on this device, the reminders' line ("Reminders:
// ...", opening the Reminders screen) and Back to the settings.

#include "core/app_controller.h"
#include "save/reminder_setting.h"

namespace korvana::settings {

class CoachControl final : public core::AppController {
 public:
  explicit CoachControl(core::AppContext& ctx) : AppController(ctx, core::HasLock::Yes) {}
  std::string_view name() const override { return "coach_control"; }

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  bool voice_ = false;      // the voice coach is on
  bool no_voice_ = false;   // no voice answers for the language in force
  save::ReminderMode reminders_ = save::ReminderMode::AfterTrainingDay;
};

}  // namespace korvana::settings
