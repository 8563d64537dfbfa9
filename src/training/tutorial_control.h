#pragma once
// The guide of one exercise: how it is done, with a picture of the starting position. One
// controller kind serves the three exercises: the one of the day's current set.

#include "core/app_controller.h"
#include "training/exercises.h"
#include "training/training_day.h"

namespace korvana::training {

class TutorialControl final : public core::AppController {
 public:
  TutorialControl(core::AppContext& ctx, const TrainingDay& day)
      : AppController(ctx, core::HasLock::No), day_(day), exercise_(exercise_of_set(day.set)) {}
  std::string_view name() const override { return "tutorial_control"; }

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  const TrainingDay day_;  // handed back to the set screen
  const Exercise& exercise_;
};

}  // namespace korvana::training
