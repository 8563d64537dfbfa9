// A whole training day from a save file that only editing or damage can produce: every screen
// still works and nothing sound in the file is replaced by nonsense.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "save/sync_marks.h"
#include "training/training_app.h"

namespace korvana::training {
namespace {

using testing::TrainingApp;

constexpr double kInf = std::numeric_limits<double>::infinity();

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

TEST(DamagedSave, CodeOutsideTheSeventyTwo) {
  for (double code : {0.0, 100.0, 834.0, 141.0, 911.0, 111.5, -133.0, 1e300, std::nan(""), kInf}) {
    SCOPED_TRACE(code);
    TrainingApp app;
    {
      save::SaveFile file(app.store());
      save::write_stamped(file, save::keys::kFirsttime, 0, 0);
      save::write_stamped(file, save::keys::kProgress, code, 0);
    }
    app.enter_training("screen");
    // The overview shows the row of code 111.
    EXPECT_NE(app.transcript().find("\"Progress of Level 1\""), std::string::npos);
    EXPECT_EQ(app.set_sizes(), (std::vector<std::string>{"4x", "3x", "3x"}));
    // Through the first set into its rest, then the rest of the day, answered Too Easy.
    app.run("press \"Start Today\"\nframes 15\npress Done\n");
    const std::vector<std::string> rest = app.texts();
    EXPECT_NE(std::find(rest.begin(), rest.end(), "60"), rest.end()) << "the rest of stage 1";
    app.run(
        "frames 15\npress Continue\nframes 15\npress Done\nframes 15\npress Continue\n"
        "frames 15\npress Done\nframes 15\npress \"Too Easy\"\n");
    const std::string t = app.transcript();
    EXPECT_EQ(t.find("spr_progress_bar"), std::string::npos);
    EXPECT_NE(t.find("create day_done_control"), std::string::npos);
    save::SaveFile file(app.store());
    EXPECT_TRUE(same(file.read(save::keys::kProgress), code)) << "the stored code changed";
    EXPECT_EQ(file.read(save::keys::kTotal), 10);
    EXPECT_EQ(file.read(save::keys::kDay), 1);
    EXPECT_EQ(file.read_dailytotal("0"), 10);
  }
}

TEST(DamagedSave, TotalOfAnySizeIsAddedTo) {
  struct Case {
    double stored, after_day;
  };
  const Case cases[] = {{-50, -40}, {1e300, 1e300}, {kInf, kInf}, {std::nan(""), std::nan("")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TrainingApp app;
    {
      save::SaveFile file(app.store());
      file.write(save::keys::kTotal, c.stored);
    }
    app.enter_training();
    EXPECT_TRUE(same(app.globals().total_repetitions, c.stored));
    app.train_a_day();
    save::SaveFile file(app.store());
    EXPECT_TRUE(same(file.read(save::keys::kTotal), c.after_day));
    EXPECT_EQ(file.read(save::keys::kDay), 1);
  }
}

}  // namespace
}  // namespace korvana::training
