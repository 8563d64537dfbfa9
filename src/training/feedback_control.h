#pragma once
// The end of a training day: its creation records the day (see day_completion.h); the screen
// then asks how taxing the workout was and stores the next progress code from the answer.

#include "core/app_controller.h"
#include "training/training_day.h"

namespace korvana::training {

class FeedbackControl final : public core::AppController {
 public:
  FeedbackControl(core::AppContext& ctx, const TrainingDay& day) : AppController(ctx, core::HasLock::Yes), day_(day) {}
  std::string_view name() const override { return "feedback_control"; }

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  const TrainingDay day_;
};

}  // namespace korvana::training
