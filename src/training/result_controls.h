#pragma once
// The three screens that end a training day, chosen by the feedback's answer.

#include "training/result_control.h"

namespace korvana::training {

// The usual end of a day.
class DayDoneControl final : public ResultControl {
 public:
  explicit DayDoneControl(core::AppContext& ctx) : ResultControl(ctx, Share::No) {}
  std::string_view name() const override { return "day_done_control"; }

 private:
  std::string message() const override;
};

// Stage 3 of levels 1 to 7 answered Too Easy: names the level just finished.
class LevelDoneControl final : public ResultControl {
 public:
  explicit LevelDoneControl(core::AppContext& ctx) : ResultControl(ctx, Share::Yes) {}
  std::string_view name() const override { return "level_done_control"; }

 private:
  std::string message() const override;
};

// Stage 3 of level 8 answered Too Easy: the whole programme is done.
class ProgramDoneControl final : public ResultControl {
 public:
  explicit ProgramDoneControl(core::AppContext& ctx) : ResultControl(ctx, Share::Yes) {}
  std::string_view name() const override { return "program_done_control"; }

 private:
  std::string message() const override;
};

}  // namespace korvana::training
