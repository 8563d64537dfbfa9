// How a text fits its place and a button's words their button, decided from the font's metrics
// for every backend; and the English screens, whose every text and button word fits as given.

#include "common/canvas/text_fit.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/canvas/font_metrics.h"
#include "common/overlays/overlay_scene.h"
#include "common/canvas/sprite_sizes.h"
#include "headless/headless_app.h"
#include "support/temp_dir.h"

namespace korvana::common {
namespace {

using platform::Align;
using platform::Rect;

constexpr core::FontRole kTitle = core::kFontRoles[1];  // 56, bold
constexpr core::FontRole kBody = core::kFontRoles[3];   // 22, regular

double widest(const TextFit& fit, core::Weight weight) {
  double w = 0;
  for (std::string_view line : overlay::split_lines(fit.lines)) {
    w = std::max(w, text_width(line, fit.size, weight));
  }
  return w;
}
std::size_t line_count(const TextFit& fit) { return overlay::split_lines(fit.lines).size(); }

TEST(FontMetrics, MeasuresFromTheFontsTableWithKerningAndAStandInForUnknownCharacters) {
  // DejaVu Sans: 2048 units an em; 'W' and 'o' are kerned together in both faces.
  EXPECT_GT(text_width("W", 20, core::Weight::Regular) + text_width("o", 20, core::Weight::Regular),
            text_width("Wo", 20, core::Weight::Regular));
  EXPECT_GT(text_width("Korvana", 20, core::Weight::Bold), text_width("Korvana", 20, core::Weight::Regular));
  EXPECT_DOUBLE_EQ(text_width("Korvana", 40, core::Weight::Regular),
                   2 * text_width("Korvana", 20, core::Weight::Regular));
  EXPECT_DOUBLE_EQ(text_width("", 20, core::Weight::Regular), 0);
  // Polish letters are in the table; a character it lacks, and a broken byte, count as '?'.
  EXPECT_NE(text_width("\xC5\x82", 20, core::Weight::Regular), text_width("?", 20, core::Weight::Regular));
  EXPECT_EQ(text_width("\xE4\xB8\xAD", 20, core::Weight::Regular), text_width("?", 20, core::Weight::Regular));
  EXPECT_EQ(text_width("\xFF", 20, core::Weight::Regular), text_width("?", 20, core::Weight::Regular));
}

TEST(TextFit, RoomIsTheNearerSideForACentredTextAndTheRightSideForALeftOne) {
  const Rect canvas{0, 0, 640, 0};
  EXPECT_EQ(room_for(320, Align::Centre, canvas), 608);  // 16 units kept from each side
  EXPECT_EQ(room_for(230, Align::Centre, {0, 0, 460, 0}), 428);
  EXPECT_EQ(room_for(510, Align::Centre, {380, 0, 640, 0}), 228);
  EXPECT_EQ(room_for(400, Align::Left, canvas), 224);
}

TEST(TextFit, FitsShrinksWrapsAndStopsAtTheFloor) {
  const std::string sentence =
      "A sentence of many words that runs far wider than any line of the canvas can hold";
  struct Case {
    const char* what;
    std::string text;
    core::FontRole role;
    Rect place;  // the text drawn centred on its middle, at its top
    bool wrapped;
    bool overflows;
  } cases[] = {
      {"fits as given", "Korvana", kTitle, {0, 130, 640, 130}, false, false},
      {"fits as given, two lines", "Korvana\r\nKorvana", kTitle, {0, 130, 640, 130}, false, false},
      {"shrinks in a column", "Total Number of Training Days", kBody, {100, 330, 360, 330}, false,
       false},
      {"below the floor without wrap room", sentence + " " + sentence, kBody, {0, 330, 640, 330},
       false, true},
      {"wraps where the place reaches down", sentence, kBody, {0, 330, 640, 600}, true, false},
      {"wraps and shrinks into two lines", sentence + " and more of it", kBody,
       {0, 330, 640, 330 + 2 * 22 * kLineHeight * 0.9}, true, false},
      {"overflows even wrapped at the floor", sentence + " " + sentence + " " + sentence, kTitle,
       {0, 130, 640, 260}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double x = c.place.centre_x();
    const double room = room_for(x, Align::Centre, c.place);
    const TextFit fit = fit_text(c.text, c.role, x, c.place.y0, Align::Centre, c.place);
    EXPECT_EQ(fit.overflows, c.overflows);
    EXPECT_DOUBLE_EQ(fit.leading, fit.size * kLineHeight) << "lines spaced by the size drawn";
    EXPECT_LE(fit.size, c.role.size);
    const double floor = c.role.size * kFloor;
    if (c.overflows) {
      EXPECT_LE(fit.size, floor + 1e-9);
    } else {
      EXPECT_GE(fit.size, floor - 1e-9) << "only what overflows goes below the floor";
    }
    EXPECT_EQ(fit.lines != c.text, c.wrapped) << fit.lines;
    EXPECT_LE(widest(fit, c.role.weight), room + 1e-9) << "always within the place's width";
    if (c.wrapped && !c.overflows) {
      EXPECT_LE(c.place.y0 + static_cast<double>(line_count(fit)) * fit.leading, c.place.y1 + 1e-9);
    }
  }
  // What fits keeps its role's size; what shrinks unwrapped is drawn exactly as wide as its room.
  const TextFit shrunk = fit_text("Total Number of Training Days", kBody, 230, 330, Align::Centre,
                                  {100, 330, 360, 330});
  EXPECT_NEAR(widest(shrunk, kBody.weight), 260, 1e-6);
  // With room below, a text too wide is wrapped at its role's size rather than shrunk.
  EXPECT_EQ(fit_text(sentence, kBody, 320, 330, Align::Centre, {0, 330, 640, 600}).size, 22);
}

TEST(LabelFit, AButtonsWordsShrinkOnOneLineThenWrapOntoTwoCentredOnTheButton) {
  const double room = 312, height = 68;  // the share button's span, its height less margins
  struct Case {
    const char* words;
    std::size_t lines;
    bool shrunk;
    bool overflows;
  } cases[] = {
      {"Share on Facebook", 1, false, false},
      {"Partager sur Facebook", 1, true, false},
      {"Compartilhar no Facebook", 1, true, false},
      {"[Šháŕé óñ Fáçébóók~~~~~~]", 2, false, false},
      {"Compartilhe no Facebook com os seus amigos", 2, true, false},
      {"Compartilhe no Facebook com os seus amigos de todos os dias", 3, true, true},
      {"Unbreakablewordsmuchwiderthananybuttoncanhold", 3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const LabelFit label = fit_label(c.words, 28, 320, 750, room, height);
    EXPECT_EQ(line_count(label.fit), c.lines) << label.fit.lines;
    EXPECT_EQ(label.fit.size < 28, c.shrunk);
    EXPECT_EQ(label.fit.overflows, c.overflows);
    EXPECT_LE(widest(label.fit, core::Weight::Bold), room + 1e-9);
    if (!c.overflows) {
      EXPECT_GE(label.fit.size, 28 * kFloor - 1e-9);
    }
    // The block of lines is centred on the button: one line's cap middle on its centre.
    const double block = static_cast<double>(c.lines - 1) * label.fit.leading;
    EXPECT_NEAR(label.top + block / 2 + label.fit.size * 0.58, 750, 1e-9);
    if (!c.overflows) {
      EXPECT_LE(static_cast<double>(c.lines) * label.fit.leading, height + 1e-9);
    }
  }
}

// The words of a text, whatever breaks its lines.
std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Every English text of every screen fits its place at its role's size, as given but for a line
// too wide for the sides' margins, as before the fit was decided here.
TEST(TextFit, EveryEnglishScreenDrawsItsTextsAsGivenAtTheirRolesSizes) {
  testing::TempDir dir;
  {
    std::ofstream save(dir.file("savedata.ini"));
    save << "[save1]\nFirsttime=0\nProgress=133\nDay=12\nTotal=4321\n";
  }
  std::ostringstream transcript;
  common::Options options;
  options.data_dir = dir.path();
  options.clock = platform::parse_iso_local("2025-02-01T10:00:00");
  headless::HeadlessApp app(options, transcript);
  std::set<std::string> screens;
  const auto check = [&] {
    for (const DrawCall& call : app.canvas().last_frame()) {
      if (call.kind != DrawCall::Kind::Text) continue;
      SCOPED_TRACE(call.content);
      EXPECT_EQ(call.fit.size, core::kFontRoles[call.font_or_frame].size);
      // As given, or with a line too wide for the side margins wrapped, word for word.
      if (call.fit.lines != call.content) {
        EXPECT_EQ(words_of(call.fit.lines), words_of(call.content));
      }
      EXPECT_FALSE(call.fit.overflows);
    }
    // Every button's English words likewise, at their size from sprites.ini.
    for (const DrawCall& call : app.canvas().last_frame()) {
      if (call.kind != DrawCall::Kind::Image || call.words.empty()) continue;
      SCOPED_TRACE(call.content);
      EXPECT_EQ(call.fit.lines, call.words);
      EXPECT_EQ(call.fit.size, sprite_size(call.content)->label_size);
    }
  };
  const char* walk[] = {"Training", "Start Today", "Tutorial", "Done", "Done", "Continue",
                        "Done",     "Continue",    "Done",     "Too Easy", "Continue", "History",
                        "Back",     "Next",        "Next",     "Next",     "Continue", "Setting",
                        "Reset Everything"};
  app.frames(15);
  check();
  for (const char* name : walk) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(app.press(name)) << "no action " << name;
    app.frames(15);
    check();
  }
}

}  // namespace
}  // namespace korvana::common
