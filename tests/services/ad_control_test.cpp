// The ads controller in-process: when the interstitial shows, which identifiers serve, and
// that it is created once per launch and once per restart, not on every visit to the menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_fixture.h"
#include "services/ad_control.h"

namespace korvana::services {
namespace {

using testing::HeadlessFixture;
using Lines = std::vector<std::string>;

// Keeps just the show-interstitial lines, frame number included, so comparing the result checks
// both how many times the ad was shown and in which frame.
Lines shows(Lines lines) {
  std::erase_if(lines, [](const std::string& l) { return l.find("show-interstitial") == l.npos; });
  return lines;
}

TEST(AdControl, ArmsTheAdsAtLaunchWithTheOtherSystemsUnits) {
  HeadlessFixture f;
  EXPECT_EQ(f.take_lines(), (Lines{"0 room rm_start", "0 create ad_control",
                                   "0 ads init banner=\"korvana-banner\" "
                                   "interstitial=\"korvana-interstitial\"",
                                   "0 ads banner", "0 ads load-interstitial"}));
}

TEST(AdControl, UsesTheIosUnitsOnIos) {
  HeadlessFixture f(platform::OsKind::Ios);
  Lines lines = f.take_lines();
  // Matches one whole transcript line, so both identifiers must be the iOS ones; the rest of the
  // launch output is not compared here.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "0 ads init banner=\"korvana-ios-banner\" "
                      "interstitial=\"korvana-ios-interstitial\""),
            lines.end());
}

TEST(AdControl, ShowsOnTheFirstReadyFrameOnlyOnce) {
  HeadlessFixture f;
  f.ads("Ready");
  f.frames(1);
  // The status stays Ready for these 20 frames, so a controller that showed the ad on each ready
  // frame would add lines here.
  f.frames(20);
  EXPECT_EQ(shows(f.take_lines()), Lines{"1 ads show-interstitial"});
}

TEST(AdControl, WaitsForExactlyReady) {
  HeadlessFixture f;
  // Seven near misses of three frames each use up frames 1 to 21, so the first frame that sees the
  // exact text is 22.
  for (const char* status : {"Loading", "ready", "READY", "Ready ", " Ready", "Failed", ""}) {
    f.ads(status);
    f.frames(3);
  }
  f.ads("Ready");
  f.frames(1);
  EXPECT_EQ(shows(f.take_lines()), Lines{"22 ads show-interstitial"});
}

TEST(AdControl, ASecondCreationArmsOneMoreInterstitial) {
  HeadlessFixture f;
  f.ads("Ready");
  f.frames(2);
  f.create<AdControl>();
  f.frames(5);
  // The full transcript is compared, so it also proves that the first controller does not show
  // again: the one show after frame 2 belongs to the second creation.
  EXPECT_EQ(f.take_lines(),
            (Lines{"0 room rm_start", "0 create ad_control",
                   "0 ads init banner=\"korvana-banner\" interstitial=\"korvana-interstitial\"",
                   "0 ads banner", "0 ads load-interstitial", "1 ads show-interstitial",
                   "2 create ad_control",
                   "2 ads init banner=\"korvana-banner\" interstitial=\"korvana-interstitial\"",
                   "2 ads banner", "2 ads load-interstitial", "3 ads show-interstitial"}));
}

TEST(AdControl, OnePerLaunchAndRestartNotPerVisitToTheMenu) {
  HeadlessFixture f;
  f.ads("Ready");
  f.frames(1);
  // Four room changes of two frames each, after frame 1, leave the app at frame 9, the number
  // expected on the restart's lines.
  for (core::Room room : {core::Room::Records, core::Room::MainMenu,
                           core::Room::Training, core::Room::MainMenu}) {
    f.runtime().go_to(core::room_id(room));
    f.frames(2);
  }
  EXPECT_EQ(f.alive("ad_control"), 1);
  // Taking the lines here also consumes them, so the check after the restart sees only what the
  // restart and the frame after it wrote.
  EXPECT_EQ(shows(f.take_lines()), Lines{"1 ads show-interstitial"});

  f.runtime().restart();
  // No frame has run since the restart, so the old controller must already be replaced by the time
  // the call returns.
  EXPECT_EQ(f.alive("ad_control"), 1);
  f.frames(1);
  Lines lines = f.take_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "9 end ad_control"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "9 ads load-interstitial"), lines.end());
  EXPECT_EQ(shows(lines), Lines{"10 ads show-interstitial"});
}

}  // namespace
}  // namespace korvana::services
