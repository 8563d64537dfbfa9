#pragma once
// The ads controller: a banner, and one interstitial shown on the first frame it is ready.
//
// It is created once per launch of the app and once after each restart, beside the main menu
// when the main menu's room starts, and it survives changes of room. The main menu is created again on
// every return to that room; creating the ads controller there each time would put a
// full-screen ad in front of the user on every visit to the menu, so ensure() creates it only
// when none is alive.

#include "core/app_controller.h"

namespace korvana::services {

class AdControl final : public core::AppController {
 public:
  explicit AdControl(core::AppContext& ctx) : AppController(ctx, core::HasLock::No) {}
  std::string_view name() const override { return "ad_control"; }

  // Creates an ads controller in the current room unless one is alive.
  static void ensure(core::AppContext& ctx);

  void on_create() override;
  void on_step() override;
  bool persistent() const override { return true; }

 private:
  bool shown_ = false;  // whether this controller has shown its interstitial
};

}  // namespace korvana::services
