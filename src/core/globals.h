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
  std::string title;                    // the app's title, set by the main menu
  platform::DateTime nextworkout = 0;   // the next training day
  ProgressCode progress = kFirstCode;   // the current progress code
  double total = 0;                     // "Total" as last read
  double daysfollowed = 0;              // "Day" as last read
  // Whether a share controller has asked for sign-in. Every share controller alive shares it,
  // and the creation of each clears it, so it cannot live in one of them.
  bool asked_for_login = false;
};

}  // namespace korvana::core
