#pragma once
// The set screen: how many repetitions of the current exercise to do. Done adds them to the
// stored total and moves on (a rest after sets 1 and 2, the day's completion after set 3);
// Tutorial opens the exercise's guide.

#include <string>

#include "core/app_controller.h"

namespace korvana::training {

class SetControl final : public core::AppController {
 public:
  explicit SetControl(core::AppContext& ctx) : AppController(ctx) {}
  std::string_view name() const override { return "set_control"; }

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  // Reads "Total" into `total` and stores it raised by `repetitions`, within one open.
  void add_to_total(double repetitions);
  // Moves on to `next_set` of `next_size` repetitions after a rest, adding the set just done.
  void rest_before(double next_set, double next_size, double repetitions);

  core::InputLock Done;
  int checked = 0;            // 1 once Done has handled set 1 or 2, so one tap advances one set
  std::string display_text_;  // `display`, which stays the same while the screen lives
};

}  // namespace korvana::training
