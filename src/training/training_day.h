#pragma once
// The state of a training day under way: the code it is trained at, its plan, the current set
// and the repetitions of the sets already done. The overview starts it (or goes on with the
// day begun earlier on the same date); the set, rest and guide screens hand it on through their
// constructors, and the feedback screen records it.

#include "core/progress_code.h"
#include "training/plan.h"

namespace korvana::training {

struct TrainingDay {
  core::ProgressCode code;
  PlanRow plan;
  int set = 1;   // the current set, 1 to 3
  int done = 0;  // the repetitions of the sets before it, as they were done

  // The repetitions of the current set.
  constexpr int size() const { return plan.of_set(set); }
  // The day's repetitions once the current set is done too: those of the sets before it and the
  // current set's.
  constexpr int repetitions() const { return done + size(); }
};

}  // namespace korvana::training
