#pragma once
// The guide of one exercise: how it is done, with a picture of the starting position. One
// controller kind serves the three exercises; the set screen names the exercise to show.

#include "core/app_controller.h"
#include "training/exercises.h"

namespace korvana::training {

class TutorialControl final : public core::AppController {
 public:
  TutorialControl(core::AppContext& ctx, const Exercise& exercise)
      : AppController(ctx), exercise_(exercise) {}
  std::string_view name() const override { return "tutorial_control"; }

  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  const Exercise& exercise_;
};

}  // namespace korvana::training
