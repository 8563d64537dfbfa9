#pragma once
// The rest between sets: counts the rest ticks down, one every 30 frames, then shows the set
// screen of the next set; Continue ends the rest early.

#include <string>

#include "core/app_controller.h"
#include "training/training_day.h"

namespace korvana::training {

class RestControl final : public core::AppController {
 public:
  // The ticks of a rest for a code outside the 72, which has none of its own: the rest of
  // stage 1, the shortest, so a damaged save file still gives an ordinary training day.
  static constexpr int kFallbackTicks = 60;
  static constexpr int kTickFrames = 30;
  static constexpr int kTickCountdown = 1;

  // `day` names the set that follows the rest.
  RestControl(core::AppContext& ctx, const TrainingDay& day) : AppController(ctx), day_(day) {}
  std::string_view name() const override { return "rest_control"; }

  void on_create() override;
  void on_countdown(int id) override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  void set_timer(int ticks);

  const TrainingDay day_;
  int timer = 0;  // rest ticks still to go, shown as seconds
  core::InputLock con;
  std::string timer_text_;
};

}  // namespace korvana::training
