// The language in force: the settings screen's choice over --language, and the action that
// cycles through the choices, driven in-process on the headless platform.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "headless/headless_app.h"
#include "save/save_file.h"
#include "support/temp_dir.h"
#include "text/translate.h"

namespace korvana::settings {
namespace {

std::string code_in_force() { return std::string(text::info(text::language()).code); }

// The main menu of an app started with `--language launch` on a save file that holds `stored`
// (nothing: no such key).
std::string language_at_start(const std::string& launch, const std::optional<std::string>& stored) {
  korvana::testing::TempDir dir;
  if (stored) std::ofstream(dir.path() + "/savedata.ini") << "[Appearance]\nLanguage=" << *stored << "\n";
  common::Options options;
  options.data_dir = dir.path();
  options.language = launch;
  std::ostringstream transcript;
  headless::HeadlessApp app(options, transcript);
  app.frames(1);
  const std::string code = code_in_force();
  text::set_language(text::Language::En);
  return code;
}

TEST(LanguageChoice, TheAppsChoiceComesBeforeTheLaunchsAndSystemFollowsTheLaunch) {
  const struct {
    std::string launch;
    std::optional<std::string> stored;
    std::string expected;
  } cases[] = {
      {"fr", std::nullopt, "fr"}, {"fr", "de", "de"},     {"fr", "system", "fr"},
      {"fr", "pt-BR", "pt-BR"},   {"fr", "pt_BR", "fr"},  {"fr", "klingon", "fr"},
      {"en", "pl", "pl"},         {"pl", "en", "en"},     {"de", "", "de"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(language_at_start(c.launch, c.stored), c.expected)
        << "--language " << c.launch << ", stored " << c.stored.value_or("(none)");
  }
}

TEST(LanguageChoice, TheSettingsActionCyclesThroughSystemAndEachLanguageAndStoresIt) {
  korvana::testing::TempDir dir;
  common::Options options;
  options.data_dir = dir.path();
  options.language = "it";
  std::ostringstream transcript;
  headless::HeadlessApp app(options, transcript);
  app.frames(15);
  app.tap(320, 780);
  const struct {
    std::string stored;
    std::string in_force;
  } steps[] = {{"en", "en"}, {"de", "de"}, {"fr", "fr"},       {"es", "es"}, {"it", "it"},
               {"pt-BR", "pt-BR"}, {"pl", "pl"}, {"system", "it"}, {"en", "en"}};
  for (const auto& step : steps) {
    app.tap(160, 675);  // the language, the strip's left half
    save::SaveFile file(app.app().context().platform.save);
    EXPECT_EQ(file.read(save::keys::kLanguage), step.stored);
    EXPECT_EQ(code_in_force(), step.in_force);
  }
  // The band's bounds hit nothing.
  app.tap(320, 650);
  app.tap(320, 700);
  EXPECT_EQ(code_in_force(), "en");
  text::set_language(text::Language::En);
}

}  // namespace
}  // namespace korvana::settings
