#pragma once
// The end of a training day: its creation records the day (see day_completion.h); the screen
// then asks how taxing the workout was and stores the next progress code from the answer.

#include "core/app_controller.h"

namespace korvana::training {

class FeedbackControl final : public core::AppController {
 public:
  explicit FeedbackControl(core::AppContext& ctx) : AppController(ctx) {}
  std::string_view name() const override { return "feedback_control"; }

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  core::InputLock con;
};

}  // namespace korvana::training
