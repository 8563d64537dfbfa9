#pragma once
// The app globals: working copies that live for the whole run and pass state between screens.
// The save file, not these, is the truth between screens; screens load what they need on creation.

#include <string>

#include "platform/date_time.h"

namespace korvana::core {

struct Globals {
  std::string title;                    // the app's title, set by the main menu
  platform::DateTime nextworkout = 0;   // the next training day
  double progress = 111;                // the current progress code
  double firsttime = 1;                 // 1 until the fitness question is answered
  double beginningset = 0;              // the number answered to the fitness question
  double set1 = 4, set2 = 3, set3 = 3;  // today's three set sizes
  double level = 1;                     // today's level
  double set = 1;                       // the current set, 1 to 3
  double display = 0;                   // the repetitions the set screen shows
  double dailytotal = 0;                // the day's planned repetitions
  double total = 0;                     // "Total" as last read
  double daysfollowed = 0;              // "Day" as last read
  double AskedForLogin = 0;             // whether a share controller has asked for sign-in
  double inter = 0;                     // whether the ads controller has shown its interstitial
};

}  // namespace korvana::core
