// The settings screen's button rule, driven in-process on the headless platform.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "headless/headless_app.h"
#include "save/save_file.h"
#include "core/progress_code.h"
#include "support/temp_dir.h"

namespace korvana::settings {
namespace {

namespace fs = std::filesystem;

// One tap target and the digit it writes: is_level true puts the digit in the level, false in the
// difficulty. The stage has no button here, so no tap may change it.
struct Button {
  double x;
  double y;
  int digit;
  bool is_level;
};

// The middle of each row button's tap area.
constexpr Button kButtons[] = {
    {140, 430, 1, false}, {320, 430, 2, false}, {500, 430, 3, false},
    {90, 600, 1, true},   {157, 600, 2, true},  {224, 600, 3, true},  {291, 600, 4, true},
    {358, 600, 5, true},  {424, 600, 6, true},  {490, 600, 7, true},  {556, 600, 8, true},
};

// Walks 8 levels, 3 stages and 3 difficulties, 72 codes, and taps the 11 buttons on each. From
// digits {5, 3, 2} the button at x 90 must give {1, 3, 2}, and the one at x 500 {5, 3, 3}.
TEST(SettingControl, EveryButtonOnEveryValidCodeReplacesItsDigitAndStoresTheCode) {
  korvana::testing::TempDir dir;
  common::Options options;
  options.data_dir = dir.path();
  std::ostringstream transcript;
  headless::HeadlessApp app(options, transcript);
  app.frames(15);
  app.tap(320, 780);
  core::AppContext& ctx = app.app().context();
  ASSERT_EQ(ctx.runtime.live().back()->name(), "setting_control");

  for (int level = 1; level <= 8; ++level) {
    for (int stage = 1; stage <= 3; ++stage) {
      for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        for (const Button& b : kButtons) {
          core::CodeDigits want{level, stage, difficulty};
          (b.is_level ? want.level : want.difficulty) = b.digit;
          const core::CodeDigits code{level, stage, difficulty};
          SCOPED_TRACE("code " + std::to_string(core::make_code(code)) + ", button at x " +
                       std::to_string(b.x));
          // The code is set afresh before each tap, so the result of one tap never becomes the
          // start of the next.
          ctx.globals.progress = core::ProgressCode(code);
          app.tap(b.x, b.y);
          EXPECT_EQ(ctx.globals.progress.number(), core::make_code(want));
          // This SaveFile is made after the tap, so the stored code is checked as well as the one
          // in globals.
          save::SaveFile file(ctx.platform.save);
          EXPECT_EQ(file.read(save::keys::kProgress), core::make_code(want));
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvana::settings
