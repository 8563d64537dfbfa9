// The texts written for the product: the reminder sayings, the exercise guides and the rest
// screen's unit.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "training/exercises.h"
#include "training/sayings.h"
#include "training/training_app.h"

namespace korvana::training {
namespace {

using testing::lines_of;

constexpr std::string_view kApostrophe = "\u2019";

// Characters, not bytes: UTF-8 continuation bytes are not counted.
std::size_t characters(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST(Sayings, ShortSingleLineMaximsWithTheirPunctuation) {
  int full_stops = 0, exclamations = 0, apostrophes = 0;
  std::set<std::string_view> distinct;
  for (std::string_view s : kReminderSayings) {
    SCOPED_TRACE(std::string(s));
    distinct.insert(s);
    EXPECT_GE(characters(s), 17u);
    EXPECT_LE(characters(s), 52u);
    EXPECT_EQ(s.find_first_of("\r\n"), std::string_view::npos);
    EXPECT_EQ(s.find('\''), std::string_view::npos) << "apostrophes are typographic";
    full_stops += s.back() == '.';
    exclamations += s.back() == '!';
    apostrophes += s.find(kApostrophe) != std::string_view::npos;
  }
  EXPECT_EQ(distinct.size(), 16u);
  EXPECT_EQ(full_stops, 15);
  EXPECT_EQ(exclamations, 1);
  EXPECT_EQ(apostrophes, 3);
}

TEST(Guides, EachSetHasItsExerciseAndShortLines) {
  struct Case {
    double set;
    std::string_view name, set_image, picture;
    double picture_y;
    std::size_t lines;
  };
  const Case cases[] = {
      {1, "Body Row", "spr_1_200", "spr_1_startingposition", 700, 7},
      {2, "Push Up", "spr_2_200", "spr_2_startingposition", 730, 8},
      {3, "Plank Arm Raise", "spr_3_200", "spr_3_startingposition", 760, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Exercise& e = exercise_of_set(c.set);
    EXPECT_EQ(e.name, c.name);
    EXPECT_EQ(e.set_image, c.set_image);
    EXPECT_EQ(e.guide_picture, c.picture);
    EXPECT_EQ(e.guide_picture_y, c.picture_y);
    auto lines = lines_of(e.instructions);
    EXPECT_EQ(lines.size(), c.lines);
    for (const auto& line : lines) {
      // Lines of about 40 characters fit the canvas width in the lesson font.
      EXPECT_LE(characters(line), 40u) << line;
      EXPECT_FALSE(line.empty());
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
  }
  EXPECT_NE(exercise_of_set(3).instructions.find("5 to 10 seconds"), std::string_view::npos);
  EXPECT_NE(exercise_of_set(2).instructions.find("90 degrees"), std::string_view::npos);
}

// The unit under the rest's countdown takes the form its number asks for in each language;
// English says "Seconds" for every number, as it always has.
TEST(RestScreen, TheUnitUnderTheCountdownAgreesWithItsNumber) {
  struct Case {
    const char* language;
    std::vector<std::pair<std::string, std::string>> units;  // the number shown, its unit
  } cases[] = {
      {"en", {{"60", "Seconds"}, {"2", "Seconds"}, {"1", "Seconds"}}},
      {"fr", {{"60", "Secondes"}, {"2", "Secondes"}, {"1", "Seconde"}}},
      {"de", {{"60", "Sekunden"}, {"1", "Sekunde"}}},
      {"pl", {{"60", "sekund"}, {"22", "sekundy"}, {"12", "sekund"}, {"2", "sekundy"}, {"1", "sekundę"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    korvana::testing::TempDir dir;
    common::Options options;
    options.data_dir = dir.path();
    options.clock = platform::parse_iso_local("2025-02-01T10:00:00");
    options.language = c.language;
    std::ostringstream out;
    headless::HeadlessApp app(options, out);
    // Into the first rest of a first day: 60 seconds.
    for (const char* line : {"frames 15", "press Training", "dialog ok 10", "press \"Start Today\"",
                             "frames 15", "press Done", "frames 2"}) {
      ASSERT_FALSE(app.run_line(line)) << line;
    }
    const auto text_at = [&](double y) {
      for (const common::DrawCall& call : app.canvas().last_frame()) {
        if (call.kind == common::DrawCall::Kind::Text && call.y == y) return call.content;
      }
      return std::string();
    };
    for (const auto& [number, unit] : c.units) {
      for (int frame = 0; frame < 60 * 30 && text_at(480) != number; ++frame) app.frames(1);
      ASSERT_EQ(text_at(480), number);
      EXPECT_EQ(text_at(630), unit) << number;
    }
  }
}

}  // namespace
}  // namespace korvana::training
