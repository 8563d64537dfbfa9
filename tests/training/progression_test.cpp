/*
 * Checks how the answer given after a training day moves the progress code and which result screen
 * follows. Too Easy goes up one stage, or from stage 3 to stage 1 of the next level; Just Right
 * keeps the code; Too Hard goes down one stage but never leaves the level. The expected results
 * stand in a table with one row per valid code, and a second test covers codes that have no row.
 */
#include "training/progression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace korvana::training {
namespace {

// Short names keep the table narrow; D also serves as the expected screen in the tests below.
constexpr ResultScreen D = ResultScreen::DayDone;
constexpr ResultScreen L = ResultScreen::LevelDone;
constexpr ResultScreen P = ResultScreen::ProgramDone;

struct Row {
  int code, too_hard, just_right, too_easy;
  ResultScreen too_easy_screen;  // Too Hard and Just Right always lead to the day-done screen
};

// Every valid code with the code each answer stores.
constexpr Row kRule[] = {
    {111, 111, 111, 121, D}, {112, 112, 112, 122, D}, {113, 113, 113, 123, D},
    {121, 111, 121, 131, D}, {122, 112, 122, 132, D}, {123, 113, 123, 133, D},
    {131, 121, 131, 211, L}, {132, 122, 132, 212, L}, {133, 123, 133, 213, L},
    {211, 211, 211, 221, D}, {212, 212, 212, 222, D}, {213, 213, 213, 223, D},
    {221, 211, 221, 231, D}, {222, 212, 222, 232, D}, {223, 213, 223, 233, D},
    {231, 221, 231, 311, L}, {232, 222, 232, 312, L}, {233, 223, 233, 313, L},
    {311, 311, 311, 321, D}, {312, 312, 312, 322, D}, {313, 313, 313, 323, D},
    {321, 311, 321, 331, D}, {322, 312, 322, 332, D}, {323, 313, 323, 333, D},
    {331, 321, 331, 411, L}, {332, 322, 332, 412, L}, {333, 323, 333, 413, L},
    {411, 411, 411, 421, D}, {412, 412, 412, 422, D}, {413, 413, 413, 423, D},
    {421, 411, 421, 431, D}, {422, 412, 422, 432, D}, {423, 413, 423, 433, D},
    {431, 421, 431, 511, L}, {432, 422, 432, 512, L}, {433, 423, 433, 513, L},
    {511, 511, 511, 521, D}, {512, 512, 512, 522, D}, {513, 513, 513, 523, D},
    {521, 511, 521, 531, D}, {522, 512, 522, 532, D}, {523, 513, 523, 533, D},
    {531, 521, 531, 611, L}, {532, 522, 532, 612, L}, {533, 523, 533, 613, L},
    {611, 611, 611, 621, D}, {612, 612, 612, 622, D}, {613, 613, 613, 623, D},
    {621, 611, 621, 631, D}, {622, 612, 622, 632, D}, {623, 613, 623, 633, D},
    {631, 621, 631, 711, L}, {632, 622, 632, 712, L}, {633, 623, 633, 713, L},
    {711, 711, 711, 721, D}, {712, 712, 712, 722, D}, {713, 713, 713, 723, D},
    {721, 711, 721, 731, D}, {722, 712, 722, 732, D}, {723, 713, 723, 733, D},
    {731, 721, 731, 811, L}, {732, 722, 732, 812, L}, {733, 723, 733, 813, L},
    {811, 811, 811, 821, D}, {812, 812, 812, 822, D}, {813, 813, 813, 823, D},
    {821, 811, 821, 831, D}, {822, 812, 822, 832, D}, {823, 813, 823, 833, D},
    {831, 821, 831, 831, P}, {832, 822, 832, 832, P}, {833, 823, 833, 833, P},
};

// For example, 131 goes to 121, 131 or 211, and only the last shows the level-done screen. At the
// top, 831 answered Too Easy stays 831 and ends the programme.
TEST(Progression, EveryAnswerOnEveryValidCode) {
  std::map<ResultScreen, int> screens;
  for (const Row& r : kRule) {
    SCOPED_TRACE(r.code);
    const std::pair<Answer, std::pair<int, ResultScreen>> answers[] = {
        {Answer::TooHard, {r.too_hard, D}},
        {Answer::JustRight, {r.just_right, D}},
        {Answer::TooEasy, {r.too_easy, r.too_easy_screen}},
    };
    for (const auto& [answer, want] : answers) {
      Outcome got = progression(core::ProgressCode::from_number(r.code), answer);
      ASSERT_TRUE(got.next_code);
      EXPECT_EQ(*got.next_code, want.first);
      EXPECT_EQ(got.screen, want.second);
      // The last digit must survive even a change of level, as in 132 to 212.
      EXPECT_EQ(*got.next_code % 10, r.code % 10) << "the difficulty changed";
      ++screens[got.screen];
    }
  }
  // Of 72 times 3 = 216 outcomes, 144 come from Too Hard and Just Right and 48 from Too Easy in
  // stages 1 and 2.
  EXPECT_EQ(screens[D], 192);
  // Seven levels have a next one, each with three last digits; level 8 supplies the remaining
  // three outcomes.
  EXPECT_EQ(screens[L], 21);
  EXPECT_EQ(screens[P], 3);
}

TEST(Progression, CodeOutsideTheSeventyTwoStoresNothing) {
  for (double code : {0.0, 141.0, 834.0, 911.0, 111.5, -133.0, 1e300, std::nan("")}) {
    for (Answer answer : {Answer::TooHard, Answer::JustRight, Answer::TooEasy}) {
      Outcome got = progression(core::ProgressCode::from_number(code), answer);
      // An empty next code leaves the caller nothing to store, while the day-done screen still
      // lets the day end normally.
      EXPECT_FALSE(got.next_code) << code;
      EXPECT_EQ(got.screen, D) << code;
    }
  }
}

}  // namespace
}  // namespace korvana::training
