#pragma once
// The Reminders screen, from the Coach screen's "Reminders: ...": after each training day (the
// default), on chosen days or off; for chosen days a switch per weekday, in the order of the
// language's week, and the time, moved 5 minutes a press by Earlier and Later. Back returns to
// the Coach screen; leaving after a change schedules the reminders as chosen.

#include "core/app_controller.h"
#include "save/reminder_setting.h"

namespace korvana::settings {

class RemindersControl final : public core::AppController {
 public:
  explicit RemindersControl(core::AppContext& ctx) : AppController(ctx, core::HasLock::Yes) {}
  std::string_view name() const override { return "reminders_control"; }

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;
  void on_end() override;

 private:
  void store();

  save::ReminderSetting setting_;
  bool changed_ = false;  // the reminders are scheduled anew when the screen ends
};

}  // namespace korvana::settings
