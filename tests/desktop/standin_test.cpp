#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/standins/standin_ads.h"
#include "common/standins/standin_social.h"
#include "desktop/fake_measure.h"
#include "text/translate.h"

namespace korvana::overlay {
namespace {

using K = KeyPress::Kind;
const testing::FakeMeasure kMeasure;

TEST(StandInSocial, SignInPromptGivesAuthorisedOrDenied) {
  struct Case {
    KeyPress answer;
    platform::SignInStatus status;
    const char* text;
  } cases[] = {{{K::Enter}, platform::SignInStatus::Authorised, "AUTHORISED"},
               {{K::Escape}, platform::SignInStatus::Denied, "DENIED"}};
  for (const Case& c : cases) {
    OverlayStack stack;
    StandInSocial social(stack, kMeasure, {});
    social.init();
    EXPECT_EQ(social.status().status, platform::SignInStatus::Idle);
    social.login({"publish_stream"});
    social.login({"publish_stream"});  // asked again while the prompt is open: one prompt
    EXPECT_EQ(social.status().status, platform::SignInStatus::Pending);
    stack.key(c.answer);
    // One key has to clear the stack, which also shows that the second login added no prompt: a
    // second one would still be open here.
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(social.status().status, c.status);
    EXPECT_EQ(social.status().text, c.text);
  }
}

TEST(StandInSocial, PostsGoToTheOutboxAndARefusalCanBeAskedAgain) {
  OverlayStack stack;
  std::vector<std::string> posts;
  // The callback appends to posts by reference, so posts is declared before the object that holds
  // the callback. Only the value of the first field is recorded, and at(0) throws if a call
  // carries no fields.
  StandInSocial social(stack, kMeasure,
                       [&](std::string_view path, std::string_view method,
                           const platform::GraphFields& fields) {
                         posts.push_back(std::string(path) + " " + std::string(method) + " " +
                                         fields.at(0).second);
                       });
  social.login({"publish_stream"});
  stack.key({K::Escape});
  // A refusal is not final: this login must open a new prompt, or the Enter below would have
  // nothing to answer and the status would not become Authorised.
  social.login({"publish_stream"});
  stack.key({K::Enter});
  EXPECT_EQ(social.status().status, platform::SignInStatus::Authorised);
  social.login({"publish_stream"});
  EXPECT_TRUE(stack.empty());  // no prompt once authorised
  social.graph("me/feed", "POST", {{"message", "I have done a total of 10 reps"}});
  EXPECT_EQ(posts, (std::vector<std::string>{"me/feed POST I have done a total of 10 reps"}));
}

TEST(StandInAds, InterstitialIsReadyAfterItsLoadTimeAndClosesWithItsButton) {
  OverlayStack stack;
  StandInAds ads(stack, kMeasure);
  ads.init({"banner-unit", "interstitial-unit"});
  EXPECT_TRUE(ads.banner().empty());
  ads.add_banner();
  for (const SceneItem& item : ads.banner()) {
    if (const auto* r = std::get_if<SceneRect>(&item)) {
      EXPECT_GE(r->box.y0, 900);
    }
  }
  ads.show_interstitial();  // nothing loaded: nothing shown
  EXPECT_TRUE(stack.empty());
  ads.load_interstitial();
  // Starting at 1, the loop advances kLoadFrames - 1 frames, so the load is one frame short and
  // still reads Loading; the single advance after it makes it Ready.
  for (int i = 1; i < StandInAds::kLoadFrames; ++i) ads.advance_frame();
  EXPECT_EQ(ads.interstitial_status(), "Loading");
  ads.advance_frame();
  EXPECT_EQ(ads.interstitial_status(), "Ready");
  ads.show_interstitial();
  EXPECT_EQ(ads.interstitial_status(), "Showing");
  EXPECT_FALSE(stack.empty());
  stack.key({K::Enter});
  EXPECT_TRUE(stack.empty());
  EXPECT_EQ(ads.interstitial_status(), "Closed");
}

// The words on the banner's strip, its mark and its text.
std::vector<std::string> banner_words(StandInAds& ads) {
  std::vector<std::string> words;
  for (const SceneItem& item : ads.banner()) {
    if (const auto* t = std::get_if<SceneText>(&item)) words.push_back(t->text);
  }
  return words;
}

TEST(StandInAds, TheBannerSpeaksTheLanguageInForceFromTheFrameAfterASwitch) {
  OverlayStack stack;
  StandInAds ads(stack, kMeasure);
  ads.add_banner();
  EXPECT_EQ(banner_words(ads), (std::vector<std::string>{"Ad", "Ad banner"}));
  text::set_language(text::Language::De);
  EXPECT_EQ(banner_words(ads), (std::vector<std::string>{std::string(text::tr("Ad")), std::string(text::tr("Ad banner"))}));
  // Guards the comparison above, which would also pass if tr gave back the English key unchanged.
  EXPECT_NE(banner_words(ads).back(), "Ad banner");
  // The language is global state that outlives the test, so English is put back for whatever runs
  // next in this process.
  text::set_language(text::Language::En);
  EXPECT_EQ(banner_words(ads).back(), "Ad banner");
}

}  // namespace
}  // namespace korvana::overlay
