#pragma once
// The Coach screen, from the settings screen's Coach: the voice coach's switch ("Voice: Off",
// "Voice: On"), a line where no voice answers on this device, the reminders' line ("Reminders:
// ...", opening the Reminders screen), the rest's length ("Rest: Plan", "Rest: 30 s" ...
// "Rest: 180 s", synced with the programme) and Back to the settings.

#include <string>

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
  void next_rest();
  void name_rest();

  bool voice_ = false;      // the voice coach is on
  bool no_voice_ = false;   // no voice answers for the language in force
  save::ReminderMode reminders_ = save::ReminderMode::AfterTrainingDay;
  double rest_ = 0;         // the rest length as stored (core/rest_choice.h)
  std::string rest_shown_;  // its line in the language in force
  std::string rest_english_;
};

}  // namespace korvana::settings
