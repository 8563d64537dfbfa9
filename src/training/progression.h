#pragma once
// How the programme adapts after a training day: the user's answer moves the progress code one
// stage back, keeps it, or moves it one stage forward (from stage 3 on to the next level).

#include <optional>

#include "core/progress_code.h"

namespace korvana::training {

enum class Answer { TooHard, JustRight, TooEasy };
enum class ResultScreen { DayDone, LevelDone, ProgramDone };

struct Outcome {
  // The code to store; nothing when there is nothing sound to store (a code outside the 72).
  std::optional<int> next_code;
  ResultScreen screen;
};

// The outcome of `answer` after a day at `code`. The difficulty never changes and Too Hard
// never leaves the level. A code outside the 72 stores nothing and shows the day-done screen,
// so a damaged save file keeps its value and never turns into another invalid code.
Outcome progression(const core::ProgressCode& code, Answer answer);

}  // namespace korvana::training
