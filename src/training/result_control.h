#pragma once
// The three screens that end a training day, chosen by the feedback's answer: the title over a
// message, the full version's store page, Continue to the record pages, and after a level or the
// whole programme a Facebook post; all locked for their first 15 frames.

#include <string>

#include "core/app_controller.h"
#include "training/progression.h"

namespace korvana::training {

class ResultControl final : public core::AppController {
 public:
  // `level` is the level of the day just done.
  ResultControl(core::AppContext& ctx, ResultScreen screen, int level)
      : AppController(ctx, core::HasLock::Yes), screen_(screen), level_(level) {}
  std::string_view name() const override;

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;

 private:
  // Every screen but the usual end of a day offers the post.
  bool shares() const { return screen_ != ResultScreen::DayDone; }
  // The message under the title, lines joined by CR LF.
  std::string message() const;

  const ResultScreen screen_;
  const int level_;
  std::string message_;  // built once, on creation
};

}  // namespace korvana::training
