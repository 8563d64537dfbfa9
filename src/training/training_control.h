#pragma once
// The training overview: the first screen of the training room. Loads the user's state, asks the
// fitness question on first use, and shows today's workout from the plan of the current code.

#include <array>
#include <string>

#include "core/app_controller.h"
#include "training/day_under_way.h"
#include "training/plan.h"

namespace korvana::training {

class TrainingControl final : public core::AppController {
 public:
  explicit TrainingControl(core::AppContext& ctx) : AppController(ctx, core::HasLock::No) {}
  std::string_view name() const override { return "training_control"; }

  void on_create() override;
  void on_step() override;
  void on_dialog_result(const rt::DialogResult& result) override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  // Rebuilds the texts of the level line and the set sizes from `plan_`.
  void update_texts();
  // The screen's announcement: the level and the day's three exercises with their counts.
  static std::string day_text(const PlanRow& plan);

  DayUnderWay under_way_;  // where today's day stands: set 1 unless one was begun today
  std::string next_set_text_;  // which set comes next, when a day was begun today
  int fitness_question_ = 0;  // id of the open fitness question; 0 while none is open (ids are never 0)
  PlanRow plan_{};   // today's sets and level, from the plan of the current code
  PlanRow shown_{};  // the plan the texts were built from, so the texts change only when it does
  std::string level_text_;
  std::array<std::string, 3> set_texts_;  // sets 1 to 3
};

}  // namespace korvana::training
