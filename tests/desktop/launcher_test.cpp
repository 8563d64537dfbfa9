// The helper programs' outcomes reach the app on its loop, through the runtime's post.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "desktop/launcher.h"
#include "runtime/runtime.h"

namespace korvana::desktop {
namespace {

struct Loop {
  // Declared before the launcher, whose callback posts to it, so it is destroyed after the
  // launcher.
  rt::Runtime runtime{{{"room", [](rt::Runtime&) {}}}, 0};
  SpawnLauncher launcher{[this](std::function<void()> task) { runtime.post(std::move(task)); }};
  Loop() { runtime.start(); }

  // Runs frames until `done` holds, for at most 10 s of them.
  template <class F>
  bool frames_until(F done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
      runtime.run_frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asks once more, so that an outcome arriving in the very last frame still counts.
    return done();
  }
};

TEST(SpawnLauncher, OutcomesArriveInAFrameWithTheProgramsOutput) {
  Loop loop;
  std::optional<bool> finished;
  std::optional<std::string> output;
  long long finished_in = -1;
  // The program "false" starts normally and exits with a failure, so `launch` succeeds and the
  // callback gets false.
  ASSERT_TRUE(loop.launcher.launch({"false"}, [&](bool ok) {
    finished = ok;
    finished_in = loop.runtime.frame();
  }));
  // With "%s" no line break is added, so the output must match to the last character.
  ASSERT_TRUE(loop.launcher.launch_reading({"printf", "%s", "/home/me/file.json"},
                                           [&](bool ok, std::string out) {
                                             EXPECT_TRUE(ok);
                                             output = std::move(out);
                                           }));
  // Both programs end during this pause while no frame runs, so a callback made straight from
  // another thread would show up here.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(finished.has_value()) << "told outside a frame";
  ASSERT_TRUE(loop.frames_until([&] { return finished && output; }));
  EXPECT_EQ(*finished, false);
  EXPECT_GE(finished_in, 1);
  EXPECT_EQ(*output, "/home/me/file.json");
}

TEST(SpawnLauncher, AProgramNotFoundIsRefusedAndOneStillRunningAtTheEndIsLeftAlone) {
  std::optional<bool> finished;
  {
    Loop loop;
    // A refused launch is told by the return value alone, without a callback.
    EXPECT_FALSE(loop.launcher.launch({"korvana-no-such-program"}, [&](bool) { finished = true; }));
    ASSERT_TRUE(loop.launcher.launch({"sleep", "0.3"}, [&](bool) { finished = true; }));
  }
  // The program ends after 0.3 s, when the loop is already gone; waiting 0.5 s would reveal a late
  // callback.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(finished.has_value());
}

}  // namespace
}  // namespace korvana::desktop
