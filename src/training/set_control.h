#pragma once
// The set screen: how many repetitions of the current exercise to do. Done adds them to the
// stored total and moves on (a rest after sets 1 and 2, the day's completion after set 3);
// Tutorial opens the exercise's guide; End Day asks whether to end the day here.

#include <string>

#include "core/app_controller.h"
#include "training/day_under_way.h"
#include "training/training_day.h"

namespace korvana::training {

class SetControl final : public core::AppController {
 public:
  SetControl(core::AppContext& ctx, const TrainingDay& day) : AppController(ctx, core::HasLock::Yes), day_(day) {}
  std::string_view name() const override { return "set_control"; }

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;
  void on_dialog_result(const rt::DialogResult& result) override;

 private:
  // Within one open: reads "Total" into the globals' `total`, stores it raised by this set's
  // repetitions, and keeps `next` as the state of today's day.
  void finish_set(const DayUnderWay& next);

  const TrainingDay day_;
  std::string display_text_;  // the set's size, which stays the same while the screen lives
};

}  // namespace korvana::training
