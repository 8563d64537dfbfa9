#pragma once
// The main menu: the first screen of rm_start.

#include "frame/app_controller.h"

namespace korvana::frame {

class StartControl final : public AppController {
 public:
  explicit StartControl(AppContext& ctx) : AppController(ctx) {}
  std::string_view name() const override { return "start_control"; }

  void on_create() override;
  void on_step() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  InputLock con;
  int icon_ticks_ = 0;  // frames since creation, for the icon's animation
};

}  // namespace korvana::frame
