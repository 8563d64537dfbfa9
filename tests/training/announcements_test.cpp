// What a screen reader hears through a training day: each screen as it opens, and changes of
// state, never the seconds of a countdown.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "training_app.h"

namespace korvana::training {
namespace {

using testing::TrainingApp;
using Texts = std::vector<std::string>;

// The texts of the `announce` lines in a stretch of transcript.
Texts announced(const std::string& transcript) {
  Texts out;
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find(" announce \"");
    if (at != std::string::npos) out.push_back(line.substr(at + 11, line.size() - at - 12));
  }
  return out;
}

TEST(Announcements, ADayNamesEachSetAndARestOnlyAtItsStartAndItsEnd) {
  TrainingApp app;
  app.enter_training();  // ten push ups: code 111, sets of 4, 3 and 3
  std::size_t seen = app.transcript().size();
  app.run("press \"Start Today\"\nframes 15\npress Done\n");
  EXPECT_EQ(announced(app.transcript().substr(seen)),
            (Texts{"Set 1 of 3: Body Row, 4 repetitions", "Rest 60 seconds"}));
  seen = app.transcript().size();
  app.run("frames 1800\n");  // the whole rest, 60 seconds
  EXPECT_EQ(announced(app.transcript().substr(seen)),
            (Texts{"Rest over", "Set 2 of 3: Push Up, 3 repetitions"}));
  seen = app.transcript().size();
  // A rest cut short by Continue ends without "Rest over": the next set says where it is.
  app.run("frames 15\npress Done\nframes 15\npress Continue\n");
  EXPECT_EQ(announced(app.transcript().substr(seen)),
            (Texts{"Rest 60 seconds", "Set 3 of 3: Plank Arm Raise, 3 repetitions"}));
}

TEST(Announcements, TheAnswerAnnouncesTheResultsMessageOnOneLine) {
  TrainingApp app;
  app.enter_training();
  app.train_a_day();
  const std::size_t seen = app.transcript().size();
  app.run("frames 15\npress \"Just Right\"\n");
  EXPECT_EQ(announced(app.transcript().substr(seen)),
            (Texts{"You're done for today! Your feedback has been stored to adapt the program to "
                   "your preferences. Remember to take a day of rest before your next training "
                   "day. To SPEED UP your progress, download our FULL version."}));
}

}  // namespace
}  // namespace korvana::training
