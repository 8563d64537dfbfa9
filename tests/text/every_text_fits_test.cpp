// Every text of every catalogue fits its place in the app's font: walked through every screen,
// dialog, form and message in each language (and in the pseudo-language, 40 % longer), each text
// the canvas fitted keeps within its room at no less than the floor, each button word within its
// button (clear of its icon), each overlay's text within its box, no text comes within 16 units
// of the screen's sides, and the font has every character. The restore's list of backups is
// drawn as well. Messages the walks never show (failures, notifications, the calendar's texts)
// are checked for characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/canvas/font_metrics.h"
#include "common/canvas/text_fit.h"
#include "common/overlays/form_dialog.h"
#include "common/script/open_overlay_scene.h"
#include "headless/headless_app.h"
#include "support/temp_dir.h"
#include "text/catalogue.h"

namespace korvana::text {
namespace {

using common::DrawCall;

// A walk: a script of the headless language (tests/text/), from a save file beside it or none.
struct Walk {
  const char* script;
  const char* save;  // nullptr: a first start
};
constexpr Walk kWalks[] = {
    {"pseudo_walk.script", nullptr},
    {"level_walk.script", "level_walk.ini"},
    {"sync_walk.script", "sync_walk.ini"},
};

std::string utf8(std::u32string_view characters) {
  std::string out;
  for (const char32_t c : characters) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, c < 0x10000 ? " U+%04X" : " U+%X", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

// What is wrong with a text drawn in `weight`: the characters the font lacks.
void check_characters(std::string_view text, core::Weight weight, std::vector<std::string>& faults) {
  const std::u32string missing = common::missing_characters(text, weight);
  if (!missing.empty()) faults.push_back("no glyph for" + utf8(missing) + ": \"" + std::string(text) + '"');
}

// The least space between a text and the screen's left or right side.
constexpr double kScreenMargin = 16;

// A line of `width` drawn from `left` keeps clear of the screen's sides.
void check_margin(double left, double width, std::string_view text, std::vector<std::string>& faults) {
  constexpr double kRounding = 0.01;
  if (left < kScreenMargin - kRounding || left + width > platform::kCanvasWidth - kScreenMargin + kRounding) {
    faults.push_back("within " + std::to_string(static_cast<int>(kScreenMargin)) + " units of the screen's side (" +
                     std::to_string(left) + " to " + std::to_string(left + width) + "): \"" + std::string(text) + '"');
  }
}

// Each line of a fitted text, at x as `align` places it.
void check_lines(const common::TextFit& fit, double x, platform::Align align, core::Weight weight,
                 std::vector<std::string>& faults) {
  for (const std::string_view line : overlay::split_lines(fit.lines)) {
    const double width = common::text_width(line, fit.size, weight);
    check_margin(align == platform::Align::Left ? x : x - width / 2, width, line, faults);
  }
}

// The texts of the last frame, each in its place as the canvas fitted it.
void check_frame(const common::RecordingCanvas& canvas, std::vector<std::string>& faults) {
  for (const DrawCall& call : canvas.last_frame()) {
    if (call.kind == DrawCall::Kind::Image && !call.words.empty()) {
      check_characters(call.words, core::Weight::Bold, faults);
      check_lines(call.fit, call.label_x, platform::Align::Centre, core::Weight::Bold, faults);
      if (call.fit.overflows) {
        faults.push_back("overflows its button " + call.content + ": \"" + std::string(call.words) + '"');
      }
    }
    if (call.kind != DrawCall::Kind::Text) continue;
    const core::FontRole& role = core::kFontRoles[call.font_or_frame];
    check_characters(call.content, role.weight, faults);
    check_lines(call.fit, call.x, call.align, role.weight, faults);
    if (call.fit.overflows) {
      faults.push_back("overflows its place at " + std::to_string(call.x) + "," +
                       std::to_string(call.y) + " (room " +
                       std::to_string(common::room_for(call.x, call.align, call.place)) + "): \"" +
                       call.content + '"');
    }
  }
}

// An overlay's texts, each inside the innermost box drawn before it that holds its middle.
void check_scene(const overlay::Scene& scene, std::vector<std::string>& faults) {
  constexpr double kMargin = 6;  // the least space kept between a text and its box's sides
  const common::FontMetricsMeasure measure;
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const auto* text = std::get_if<overlay::SceneText>(&scene[i]);
    if (!text) continue;
    check_characters(text->text, text->weight, faults);
    const double width = measure.width(text->text, text->size, text->weight);
    check_margin(text->x - width / 2, width, text->text, faults);
    const double middle = text->y + text->size / 2;
    const overlay::Box* box = nullptr;
    for (std::size_t j = i; j-- > 0;) {
      const auto* r = std::get_if<overlay::SceneRect>(&scene[j]);
      if (r && r->box.contains(text->x, middle)) {
        box = &r->box;
        break;
      }
    }
    const double half = measure.width(text->text, text->size, text->weight) / 2;
    if (box && (text->x - half < box->x0 + kMargin || text->x + half > box->x1 - kMargin)) {
      faults.push_back("wider than its box (" + std::to_string(box->x1 - box->x0) + "): \"" +
                       text->text + '"');
    }
  }
}

// What is open over the screen, as a backend with overlays draws it: the banner, the dialog or
// the restore's list of backups in front, and each form the walk has not answered.
void check_overlays(const headless::HeadlessApp& app, std::vector<std::string>& faults) {
  const common::FontMetricsMeasure measure;
  check_scene(common::open_overlay_scene(app.open_overlays(), measure), faults);
  for (const auto& [id, form] : app.dialogs().open_forms()) {
    check_scene(overlay::FormDialog(form.title, form.note, form.fields, form.cancel, form.confirm, measure).scene(),
                faults);
  }
}

class EveryTextFits : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryTextFits, OnEveryScreenDialogAndMessageOfTheWalks) {
  for (const Walk& walk : kWalks) {
    SCOPED_TRACE(walk.script);
    korvana::testing::TempDir dir;
    if (walk.save) {
      std::filesystem::copy_file(std::string(KORVANA_WALKS) + "/" + walk.save, dir.file("savedata.ini"));
    }
    common::Options options;
    options.data_dir = dir.path();
    options.export_dir = dir.path();
    options.language = GetParam();
    std::ostringstream transcript;
    headless::HeadlessApp app(options, transcript);
    std::ifstream script(std::string(KORVANA_WALKS) + "/" + walk.script);
    ASSERT_TRUE(script) << "no walk " << walk.script;
    std::vector<std::string> faults;
    for (std::string line; std::getline(script, line);) {
      ASSERT_FALSE(app.run_line(line)) << line;
      check_frame(app.canvas(), faults);
      check_overlays(app, faults);
    }
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    std::string list;
    for (const std::string& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << list;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryTextFits,
                         ::testing::Values("de", "fr", "es", "it", "pt-BR", "pl", "x-pseudo"),
                         [](const auto& param) {
                           std::string name = param.param;
                           std::erase(name, '-');
                           return name;
                         });

// Every message of every catalogue, shown or not, in both faces the app draws with.
TEST(EveryCatalogueMessage, HasAGlyphForEachOfItsCharacters) {
  std::vector<std::string> faults;
  int forms = 0;
  std::vector<Language> languages{Language::Pseudo};
  for (const LanguageInfo& known : kLanguages) languages.push_back(known.language);
  for (const Language language : languages) {
    const Catalogue* catalogue = catalogue_of(language);
    if (!catalogue) continue;
    for (const std::string_view form : catalogue->forms) {
      for (const core::Weight weight : {core::Weight::Regular, core::Weight::Bold}) {
        check_characters(form, weight, faults);
      }
      ++forms;
    }
  }
  EXPECT_GT(forms, 6 * 200) << "the catalogues are not compiled in";
  std::string list;
  for (const std::string& f : faults) list += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << list;
}

}  // namespace
}  // namespace korvana::text
