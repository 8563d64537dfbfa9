/*
 * Edits a copy of the code's digits and builds the new code from it, so whatever digits the answer
 * leaves alone carry over unchanged.
 */
#include "training/progression.h"

#include "training/plan.h"

namespace korvana::training {
namespace {

constexpr int kLastStage = 3;
constexpr int kLastLevel = 8;

}  // namespace

Outcome progression(const core::ProgressCode& code, Answer answer) {
  const auto& d = code.digits();
  if (!d) return {std::nullopt, ResultScreen::DayDone};
  core::CodeDigits next = *d;
  ResultScreen screen = ResultScreen::DayDone;
  switch (answer) {
    case Answer::TooHard:
      // At stage 1 nothing moves, so Too Hard returns the same code again.
      if (d->stage > 1) --next.stage;
      break;
    case Answer::JustRight:
      break;
    case Answer::TooEasy:
      if (d->stage < kLastStage) {
        ++next.stage;
      } else if (d->level < kLastLevel) {
        // Level 2 stage 3 becomes level 3 stage 1.
        ++next.level;
        next.stage = 1;
        screen = ResultScreen::LevelDone;
      } else {
        screen = ResultScreen::ProgramDone;
      }
      break;
  }
  return {core::make_code(next), screen};
}

}  // namespace korvana::training
