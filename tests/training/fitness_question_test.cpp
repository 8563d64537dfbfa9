// The fitness question of the training overview: what an answer stores, and what it ignores.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "save/sync_marks.h"
#include "training/training_app.h"

namespace korvana::training {
namespace {

using testing::TrainingApp;

TEST(FitnessQuestion, AnyNumberStoresTheInitialCode) {
  struct Case {
    std::string_view answer;
    double code;
  };
  const Case cases[] = {{"10", 111},  {"11", 112},  {"20", 112},   {"21", 113},
                        {"0", 111},   {"-5", 111},  {"10.5", 112}, {"1e300", 113},
                        {"nan", 111}, {"inf", 113}, {"-inf", 111}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer));
    TrainingApp app;
    app.enter_training("dialog ok " + std::string(c.answer));
    EXPECT_EQ(app.globals().progress.number(), c.code);
    save::SaveFile file(app.store());
    EXPECT_EQ(file.read(save::keys::kProgress), c.code);
    EXPECT_EQ(file.read(save::keys::kFirsttime), 0);
  }
}

TEST(FitnessQuestion, CancelStoresNothingAndTheQuestionComesBack) {
  TrainingApp app;
  app.enter_training("dialog cancel");
  EXPECT_EQ(app.globals().progress, core::kFirstCode);
  EXPECT_EQ(save::SaveFile(app.store()).read(save::keys::kFirsttime), 1);
  // Back to the main menu and in again: the question is asked a second time.
  app.run("press \"Main Menu\"\nframes 15\npress Training\n");
  EXPECT_NE(app.transcript().find("dialog-number id=2 default=10"), std::string::npos);
}

TEST(FitnessQuestion, ResultsOfOtherDialogsAreIgnored) {
  TrainingApp app;
  {
    save::SaveFile file(app.store());
    save::write_stamped(file, save::keys::kProgress, 233, 0);
  }
  app.enter_training("dialog ok 30 id=7");
  // A result with no dialog behind it, and a second result for the question once answered.
  app.run("dialog ok 30 id=0\ndialog ok 5 id=1\ndialog ok 30 id=1\n");
  EXPECT_EQ(app.globals().progress, core::kFirstCode) << "the answer 5";
}

TEST(FitnessQuestion, NotAskedOnceAnswered) {
  TrainingApp app;
  {
    save::SaveFile file(app.store());
    save::write_stamped(file, save::keys::kFirsttime, 0, 0);
    save::write_stamped(file, save::keys::kProgress, 233, 0);
  }
  app.enter_training("dialog ok 30 id=0");
  EXPECT_EQ(app.transcript().find("dialog-number"), std::string::npos);
  EXPECT_EQ(app.globals().progress.number(), 233);
  const std::vector<std::string> texts = app.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Progress of Level 2"), texts.end());
  EXPECT_EQ(app.set_sizes(), (std::vector<std::string>{"25x", "24x", "24x"}));
}

}  // namespace
}  // namespace korvana::training
