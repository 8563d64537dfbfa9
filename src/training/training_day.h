#pragma once
// The state of a training day under way: the code it is trained at, its plan and the current
// set. The overview starts it; the set, rest and guide screens hand it on through their
// constructors, and the feedback screen records it.

#include "core/progress_code.h"
#include "training/plan.h"

namespace korvana::training {

struct TrainingDay {
  core::ProgressCode code;
  PlanRow plan;
  int set = 1;  // the current set, 1 to 3

  // The repetitions of the current set.
  constexpr int size() const { return set == 1 ? plan.set1 : set == 2 ? plan.set2 : plan.set3; }
  // The day's planned repetitions.
  constexpr int repetitions() const { return plan.set1 + plan.set2 + plan.set3; }
};

}  // namespace korvana::training
