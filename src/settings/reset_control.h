#pragma once
// The reset confirmation: erases the save file and restarts the app, or restarts it untouched.

#include "frame/app_controller.h"

namespace korvana::settings {

class ResetControl final : public frame::AppController {
 public:
  explicit ResetControl(frame::AppContext& ctx) : AppController(ctx) {}
  std::string_view name() const override { return "reset_control"; }

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  frame::InputLock con;
};

}  // namespace korvana::settings
