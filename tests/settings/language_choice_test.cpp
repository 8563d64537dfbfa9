// The language in force: the settings screen's choice over --language, and the action that
// cycles through the choices, driven in-process on the headless platform.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/canvas/font_metrics.h"
#include "common/script/open_overlay_scene.h"
#include "headless/headless_app.h"
#include "save/save_file.h"
#include "support/temp_dir.h"
#include "text/catalogue.h"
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
    app.tap(140, 150);  // the language, left of the theme button
    save::SaveFile file(app.app().context().platform.save);
    EXPECT_EQ(file.read(save::keys::kLanguage), step.stored);
    EXPECT_EQ(code_in_force(), step.in_force);
  }
  // The band's bounds hit nothing.
  app.tap(140, 110);
  app.tap(140, 190);
  EXPECT_EQ(code_in_force(), "en");
  text::set_language(text::Language::En);
}


// The forms of every message in `language`, by the message's key; English's are the keys.
std::vector<std::pair<std::string_view, std::vector<std::string_view>>> forms_in(text::Language language) {
  std::vector<std::pair<std::string_view, std::vector<std::string_view>>> out;
  const text::Catalogue* any = text::catalogue_of(text::Language::De);
  const text::Catalogue* own = text::catalogue_of(language);
  for (const text::Message& m : any->messages) {
    std::vector<std::string_view> forms;
    const std::string_view english = m.key.substr(m.key.find('\x04') + 1);
    if (!own) {
      forms.push_back(english);
    } else {
      for (const text::Message& o : own->messages) {
        if (o.key != m.key) continue;
        for (std::uint32_t i = 0; i < o.count; ++i) forms.push_back(own->forms[o.first + i]);
      }
    }
    out.emplace_back(m.key, std::move(forms));
  }
  return out;
}

// What a form shows of itself in a text made from it: all of it, or its words before the first
// place ("Sync: synced " of "Sync: synced %s"), when they are long enough to tell.
std::string_view shown_part(std::string_view form) {
  const std::size_t place = form.find('%');
  if (place == std::string_view::npos) return form;
  return place >= 6 ? form.substr(0, place) : std::string_view{};
}

// Every text the frame shows: the canvas's texts, its buttons' words, its actions' names, and
// the overlays' (the ad banner among them).
std::set<std::string> shown_texts(headless::HeadlessApp& app) {
  std::set<std::string> shown;
  for (const common::DrawCall& call : app.canvas().last_frame()) {
    if (call.kind == common::DrawCall::Kind::Text) shown.insert(call.content);
    if (!call.words.empty()) shown.insert(std::string(call.words));
  }
  for (const common::RecordedAction& a : app.canvas().last_actions()) shown.insert(a.name);
  const common::FontMetricsMeasure measure;
  for (const overlay::SceneItem& item : common::open_overlay_scene(app.open_overlays(), measure)) {
    if (const auto* t = std::get_if<overlay::SceneText>(&item)) shown.insert(t->text);
  }
  return shown;
}

// The texts of `shown` that speak `before` where `now` says it otherwise.
std::vector<std::string> left_from(const std::set<std::string>& shown, text::Language before, text::Language now) {
  std::vector<std::string> left;
  const auto old_forms = forms_in(before);
  const auto new_forms = forms_in(now);
  for (std::size_t i = 0; i < old_forms.size(); ++i) {
    for (const std::string_view form : old_forms[i].second) {
      const std::string_view part = shown_part(form);
      if (part.empty()) continue;
      bool said_so_now = false;
      for (const std::string_view f : new_forms[i].second) said_so_now = said_so_now || shown_part(f) == part;
      if (said_so_now) continue;
      for (const std::string& text : shown) {
        if (part == form ? text == form : text.starts_with(part)) left.push_back(text + "  (" + std::string(form) + ")");
      }
    }
  }
  return left;
}

TEST(LanguageChoice, ASwitchRedrawsEveryTextAndTheScreensAfterItSpeakNoneOfTheLanguageBefore) {
  korvana::testing::TempDir dir;
  common::Options options;
  options.data_dir = dir.path();
  options.language = "en";
  std::ostringstream transcript;
  headless::HeadlessApp app(options, transcript);
  ASSERT_FALSE(app.run_line("frames 16"));
  ASSERT_FALSE(app.run_line("press Setting"));
  app.frames(16);
  // The settings, the sync screen, the main menu, the record and the history, and back.
  const std::vector<std::string> walk{"Sync", "Back", "Main Menu", "Record", "History", "Back", "Continue", "Setting"};
  text::Language before = text::language();
  for (std::size_t step = 0; step <= text::kLanguages.size(); ++step) {
    app.tap(140, 150);  // the language, left of the theme button
    app.frames(1);
    const text::Language now = text::language();
    SCOPED_TRACE(std::string(text::info(before).code) + " to " + std::string(text::info(now).code));
    EXPECT_EQ(left_from(shown_texts(app), before, now), std::vector<std::string>{}) << "on the settings";
    for (const std::string& name : walk) {
      ASSERT_FALSE(app.press(name)) << name;
      app.frames(16);
      EXPECT_EQ(left_from(shown_texts(app), before, now), std::vector<std::string>{}) << "after " << name;
    }
    before = now;
  }
  EXPECT_EQ(before, text::Language::En);  // the cycle ends at the system's, English here
  text::set_language(text::Language::En);
}

}  // namespace
}  // namespace korvana::settings
