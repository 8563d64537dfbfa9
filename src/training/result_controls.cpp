/*
 * Gives each end-of-day screen its message in English; only the level one varies, with a number
 * read from the globals at the call.
 */
#include "training/result_controls.h"

#include "core/number_text.h"

namespace korvana::training {

std::string DayDoneControl::message() const {
  return "You're done for today!\r\n"
         "Your feedback has been stored to adapt the program\r\n"
         "to your preferences. Remember to take a day of rest\r\n"
         "before your next training day.\r\n"
         "\r\n"
         "To SPEED UP your progress, download our FULL version.";
}

std::string LevelDoneControl::message() const {
  // The adjacent literals join first, and adding the std::string number makes the whole sum a
  // std::string; level 3 gives "Level 3 !".
  return "Congratulations! \r\n"
         "You've already completed Level " +
         core::whole_number_text(globals().level) +
         " !\r\n"
         "To SPEED UP your progress, download our FULL version.";
}

std::string ProgramDoneControl::message() const {
  return "Congratulations! \r\n"
         "You have justed completed our 8 level program.\r\n"
         "To continue training, download our FULL version.";
}

}  // namespace korvana::training
