// The language in force belongs to each app: two apps in one process, each started in a
// language of its own, each draw their screens in theirs whichever ran last.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "headless/headless_app.h"
#include "support/temp_dir.h"
#include "text/translate.h"

namespace korvana::settings {
namespace {

struct LaunchedApp {
  explicit LaunchedApp(const std::string& language) {
    common::Options options;
    options.data_dir = dir.path();
    options.language = language;
    app.emplace(options, transcript);
  }
  // What the app's next frame draws, as the transcript's `screen` lines show it.
  std::string next_screen() {
    transcript.str("");
    app->frames(1);
    app->print_screen();
    return transcript.str();
  }
  korvana::testing::TempDir dir;
  std::ostringstream transcript;
  std::optional<headless::HeadlessApp> app;
};

TEST(LanguagePerApp, EachAppOfAProcessDrawsInItsOwnLanguage) {
  LaunchedApp german("de");
  LaunchedApp english("en");  // started last: its language was put in force last
  for (int round = 0; round < 2; ++round) {
    const std::string de = german.next_screen();
    EXPECT_NE(de.find("Statistik"), std::string::npos) << de;
    EXPECT_EQ(german.app->app().context().language, text::Language::De);
    const std::string en = english.next_screen();
    EXPECT_NE(en.find("Record"), std::string::npos) << en;
    EXPECT_EQ(en.find("Statistik"), std::string::npos) << en;
    EXPECT_EQ(english.app->app().context().language, text::Language::En);
  }
  text::set_language(text::Language::En);
}

}  // namespace
}  // namespace korvana::settings
