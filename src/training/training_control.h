#pragma once
// The training overview: the first screen of rm_training. Loads the user's state, asks the
// fitness question on first use, and shows today's workout from the plan of the current code.

#include <string>

#include "core/app_controller.h"

namespace korvana::training {

class TrainingControl final : public core::AppController {
 public:
  explicit TrainingControl(core::AppContext& ctx) : AppController(ctx) {}
  std::string_view name() const override { return "training_control"; }

  void on_create() override;
  void on_step() override;
  void on_dialog_result(const rt::DialogResult& result) override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  // Rebuilds the texts of the level line and the set sizes from the globals they show.
  void update_texts();

  int msg = 0;  // id of the open fitness question; 0 while none is open (ids are never 0)
  // The globals the texts were built from, so the texts change only when those do.
  double shown_level_ = 0, shown_set1_ = 0, shown_set2_ = 0, shown_set3_ = 0;
  std::string level_text_, set1_text_, set2_text_, set3_text_;
};

}  // namespace korvana::training
