#pragma once
// The app globals: working copies that live for the whole run and pass state between screens.
// The save file, not these, is the truth between screens; screens load what they need on creation.
// State that one screen alone uses lives in that screen; the training day's state travels from
// screen to screen through their constructors (training/training_day.h).

#include <string>

#include "core/progress_code.h"
#include "platform/date_time.h"

namespace korvana::core {

struct Globals {
  std::string app_title;                      // the app's title, set by the main menu
  platform::DateTime next_training_day = 0;   // the next training day ("Nextworkout")
  ProgressCode progress = kFirstCode;         // the current progress code ("Progress")
  double total_repetitions = 0;               // the repetitions of every day ("Total") as last read
  double days_done = 0;                       // the training days completed ("Day") as last read
  // Whether a share controller has asked for sign-in. Every share controller alive shares it,
  // and the creation of each clears it, so it cannot live in one of them.
  bool asked_for_login = false;
  // The open question whether to end the training day (its dialog id), 0 when none: the set
  // screen after a rest that ran out meanwhile takes its answer.
  int end_day_question = 0;
};

}  // namespace korvana::core
