#pragma once
// The main menu: the first screen of the main menu's room.

#include "core/app_controller.h"

namespace korvana::menu {

class StartControl final : public core::AppController {
 public:
  explicit StartControl(core::AppContext& ctx) : AppController(ctx, core::HasLock::Yes) {}
  std::string_view name() const override { return "start_control"; }

  void on_create() override;
  void on_step() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  int icon_ticks_ = 0;  // frames since creation, for the icon's animation
};

}  // namespace korvana::menu
