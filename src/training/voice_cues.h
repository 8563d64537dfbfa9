#pragma once
// What the voice coach says during a training day, when "Voice: On" is chosen: the exercise and
// its count as each set opens ("Push Up. 12."), 10 seconds before a rest ends and 3, 2, 1, and
// the day's end. The next exercise at a rest's end is the set screen's own cue.

#include "core/context.h"
#include "training/training_day.h"

namespace korvana::training {

void say_set(const core::Platform& platform, const TrainingDay& day);
// The cue of a rest with `seconds` left, if that second has one (10, 3, 2, 1).
void say_rest_left(const core::Platform& platform, int seconds);
void say_day_done(const core::Platform& platform);

}  // namespace korvana::training
