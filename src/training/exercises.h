#pragma once
// The three exercises of a training day, one per set, and what their screens show.

#include <string>
#include <string_view>

namespace korvana::training {

struct Exercise {
  std::string_view name;           // the guide's title, in English (tr() it to show it)
  std::string_view set_image;      // on the set screen
  std::string_view guide_picture;  // the starting position, on the guide
  double guide_picture_y;
  std::string_view instructions;  // lines joined by CR LF, drawn in the lesson font; English
};

// The exercise of set 1 (Body Row), 2 (Push Up) or 3 (Plank Arm Raise). Any other value gives
// the exercise of the set below it (Body Row below 2, Plank Arm Raise for NaN), so every value
// names one.
const Exercise& exercise_of_set(double set);

// Names the set that comes next: "Next: set 2 of 3, Push Up".
std::string next_set_text(int set);

}  // namespace korvana::training
