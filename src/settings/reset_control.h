#pragma once
// The reset confirmation: erases the save file and restarts the app, or restarts it untouched.

#include "core/app_controller.h"
#include "sync/synchronizer.h"

namespace korvana::settings {

class ResetControl final : public core::AppController {
 public:
  ResetControl(core::AppContext& ctx, sync::Synchronizer& sync)
      : AppController(ctx, core::HasLock::Yes), sync_(sync) {}
  std::string_view name() const override { return "reset_control"; }

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  sync::Synchronizer& sync_;
  bool linked_ = false;  // this device syncs: the question says what the reset leaves
};

}  // namespace korvana::settings
