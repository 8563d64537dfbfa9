// The history screen driven in-process on the headless platform, against a save file on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_app.h"
#include "support/temp_dir.h"

namespace korvana::records {
namespace {

namespace fs = std::filesystem;
using common::DrawCall;

// `days` day records, key k dated (k + 1)/1/2025 with reps(k) repetitions.
template <class Reps>
std::string save_with_days(int days, Reps reps) {
  std::string dates = "[Date]\n", totals = "[Dailytotal]\n";
  for (int k = 0; k < days; ++k) {
    dates += std::to_string(k) + " = \"" + std::to_string(k + 1) + "/1/2025\"\n";
    totals += std::to_string(k) + " = " + reps(k) + "\n";
  }
  return "[save1]\nTotal = 777\nDay = " + std::to_string(days) + "\n\n" + dates + "\n" + totals;
}
std::string save_with_days(int days) {
  return save_with_days(days, [](int k) { return std::to_string(k + 11); });
}

class HistoryTest : public ::testing::Test {
 protected:
  // Starts the app on `save` and opens the history screen through record page 1.
  void open_history(const std::string& save) {
    std::ofstream(dir_ / "savedata.ini", std::ios::binary) << save;
    common::Options options;
    options.data_dir = dir_.string();
    options.clock = platform::parse_iso_local("2025-02-05T10:00:00");
    app_ = std::make_unique<headless::HeadlessApp>(options, transcript_);
    app_->frames(15);
    run("press Record");
    run("press History");
  }
  // A script line, then the 15 frames of an input lock.
  void run(std::string_view line) {
    ASSERT_EQ(app_->run_line(line), std::nullopt);
    app_->frames(15);
  }

  // The list's rows top to bottom as "date|reps", "|" for an empty row.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (int i = 0; i < 7; ++i) out.push_back(text_at(230, 480 + 30 * i) + "|" + text_at(510, 480 + 30 * i));
    return out;
  }
  std::string text_at(double x, double y) const {
    for (const DrawCall& call : app_->canvas().last_frame()) {
      if (call.kind == DrawCall::Kind::Text && call.x == x && call.y == y) return call.content;
    }
    return "";
  }
  // The chart's bars, left to right: the accent rectangles standing on the baseline.
  std::vector<DrawCall> bars() const {
    std::vector<DrawCall> out;
    for (const DrawCall& call : app_->canvas().last_frame()) {
      if (call.kind == DrawCall::Kind::Rect && call.colour == platform::Colour::Accent &&
          std::abs(call.y + call.h - 418) < 1e-9) {
        out.push_back(call);
      }
    }
    std::sort(out.begin(), out.end(), [](const DrawCall& a, const DrawCall& b) { return a.x < b.x; });
    return out;
  }
  bool shows(std::string_view controller) const {
    return transcript_.str().find("create " + std::string(controller)) != std::string::npos;
  }

  korvana::testing::TempDir temp_;
  fs::path dir_ = temp_.path();
  std::ostringstream transcript_;
  std::unique_ptr<headless::HeadlessApp> app_;
};

TEST_F(HistoryTest, ListsEveryDayNewestFirstWithTheTotals) {
  open_history(save_with_days(3));
  EXPECT_EQ(rows(), (std::vector<std::string>{"3/1/2025|13", "2/1/2025|12", "1/1/2025|11", "|",
                                              "|", "|", "|"}));
  EXPECT_EQ(text_at(510, 210), "777");
  EXPECT_EQ(text_at(510, 240), "3");
  // A list shorter than the view does not move.
  run("scroll 90");
  EXPECT_EQ(rows()[0], "3/1/2025|13");
}

TEST_F(HistoryTest, SaysSoWhenThereIsNoTrainingDayYet) {
  open_history(save_with_days(0));
  EXPECT_EQ(text_at(320, 480), "No training days yet.");
  EXPECT_TRUE(bars().empty());
  open_history(save_with_days(1));
  EXPECT_EQ(text_at(320, 480), "");
}

TEST_F(HistoryTest, ScrollsByWheelUnitsAndKeysWithinTheList) {
  open_history(save_with_days(400));
  struct Step {
    const char* line;
    const char* top;  // the top row's date afterwards
  } steps[] = {
      {"scroll 30", "399/1/2025"},    {"scroll 95", "396/1/2025"},
      {"scroll Up", "397/1/2025"},    {"scroll Down", "396/1/2025"},
      {"scroll PageDown", "389/1/2025"}, {"scroll PageUp", "396/1/2025"},
      {"scroll -1e6", "400/1/2025"},  {"scroll 1e6", "7/1/2025"},
  };
  for (const Step& s : steps) {
    run(s.line);
    EXPECT_EQ(text_at(230, 480), s.top);
  }
  EXPECT_EQ(rows().back(), "1/1/2025|11");
}

TEST_F(HistoryTest, ChartsTheLastThirtyDaysOnARoundScaleNewestAtTheRight) {
  // 40 days; of the last 30 (keys 10 to 39) key 39 has the most, key 38 half of it, key 37 none
  // and key 36 a damaged value: those two draw no bar.
  open_history(save_with_days(40, [](int k) {
    if (k == 39) return std::string("200");
    if (k == 38) return std::string("100");
    if (k == 37) return std::string("0");
    if (k == 36) return std::string("nan");
    return std::to_string(k);
  }));
  const std::vector<DrawCall> b = bars();
  ASSERT_EQ(b.size(), 28u);
  const double full = 418 - 318;
  EXPECT_DOUBLE_EQ(b.front().h, full * 10 / 200);  // key 10, the oldest charted, leftmost
  EXPECT_DOUBLE_EQ(b.back().h, full);              // the newest, at the round top of 200
  EXPECT_DOUBLE_EQ(b[b.size() - 2].h, full / 2);
  EXPECT_LT(b.front().x, b.back().x);
  EXPECT_EQ(b.back().x + b.back().w + 2, 560);
}

TEST_F(HistoryTest, BackAndEscapeReturnToRecordPageOne) {
  for (const char* back : {"press Back", "key Escape"}) {
    transcript_.str("");
    open_history(save_with_days(3));
    ASSERT_TRUE(shows("history_control"));
    run(back);
    EXPECT_TRUE(transcript_.str().find("end history_control") != std::string::npos);
    EXPECT_EQ(text_at(320, 230), "Record");
  }
}

}  // namespace
}  // namespace korvana::records
