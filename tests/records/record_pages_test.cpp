// The record pages driven in-process on the headless platform, against a save file on disk.

#include <gtest/gtest.h>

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

class RecordPagesTest : public ::testing::Test {
 protected:

  // Replaces the save file on disk, as another run of the app would.
  void seed(const std::string& contents) {
    const fs::path tmp = dir_ / "seed.tmp";
    std::ofstream(tmp, std::ios::binary) << contents;
    fs::rename(tmp, dir_ / "savedata.ini");
  }

  // Starts the app and opens page 1, ready for taps.
  void open_records() {
    common::Options options;
    options.data_dir = dir_.string();
    options.clock = platform::parse_iso_local("2025-02-05T10:00:00");
    app_ = std::make_unique<headless::HeadlessApp>(options, transcript_);
    app_->frames(15);
    tap(320, 710);
  }

  // A tap, then the 15 frames of the next screen's input lock.
  void tap(double x, double y) {
    app_->tap(x, y);
    app_->frames(15);
  }
  void next() { tap(500, 660); }

  // The rows of the page last drawn, top to bottom, each as "date|reps" ("|" when empty).
  std::vector<std::string> rows(double first_y, int count) const {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      const double y = first_y + 30 * i;
      out.push_back(text_at(230, y) + "|" + text_at(510, y));
    }
    return out;
  }
  std::vector<std::string> page1_rows() const { return rows(480, 5); }
  std::vector<std::string> list_rows() const { return rows(360, 10); }

  std::string text_at(double x, double y) const {
    for (const auto& call : app_->canvas().last_frame()) {
      if (call.kind == common::DrawCall::Kind::Text && call.x == x && call.y == y) return call.content;
    }
    return "";
  }

  korvana::testing::TempDir temp_;
  fs::path dir_ = temp_.path();
  std::ostringstream transcript_;
  std::unique_ptr<headless::HeadlessApp> app_;
};

// Day records for keys first..last, dated d/month/2025 with 10 + d reps (d = key + 1).
std::string day_records(int first, int last, int month) {
  std::string dates = "[Date]\n", totals = "[Dailytotal]\n";
  for (int k = first; k <= last; ++k) {
    const std::string d = std::to_string(k + 1);
    dates += std::to_string(k) + " = \"" + d + "/" + std::to_string(month) + "/2025\"\n";
    totals += std::to_string(k) + " = " + std::to_string(k + 11) + "\n";
  }
  return dates + "\n" + totals;
}

TEST_F(RecordPagesTest, ADayCountThatNamesNoRecordLeavesEveryRowEmpty) {
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {{"0", "0"},          {"-3", "-3"},     {"2.5", "3"},     {"1e300", "1e+300"},
               {"nan", "NaN"},      {"-inf", "-Infinity"}, {"abc", "0"}, {"", "0"}};
  const std::vector<std::string> empty5(5, "|"), empty10(10, "|");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Day = ") + c.stored);
    seed(std::string("[save1]\nDay = ") + c.stored + "\n\n" + day_records(0, 40, 1) +
         "\n[Date]\n-1 = \"9/9/2025\"\n0.5 = \"9/9/2025\"\n-4 = \"9/9/2025\"\n");
    open_records();
    EXPECT_EQ(text_at(510, 360), c.shown);
    EXPECT_EQ(page1_rows(), empty5);
    for (int page = 2; page <= 4; ++page) {
      next();
      EXPECT_EQ(list_rows(), empty10) << "page " << page;
    }
  }
}

TEST_F(RecordPagesTest, RowsAreReadOnEveryDrawAndPageOneReloadsTheCounts) {
  seed("[save1]\nTotal = 100\nDay = 10\n\n" + day_records(0, 9, 1));
  open_records();
  EXPECT_EQ(page1_rows(), (std::vector<std::string>{"10/1/2025|20", "9/1/2025|19", "8/1/2025|18",
                                                    "7/1/2025|17", "6/1/2025|16"}));
  next();
  const std::vector<std::string> january{"5/1/2025|15", "4/1/2025|14", "3/1/2025|13",
                                         "2/1/2025|12", "1/1/2025|11", "|", "|", "|", "|", "|"};
  EXPECT_EQ(list_rows(), january);

  // Another run stores ten more days and changes the old records: page 2 shows the records as
  // they are now, still counted from the "Day" that page 1 loaded.
  seed("[save1]\nTotal = 999\nDay = 20\n\n" + day_records(0, 19, 3));
  app_->frames(1);
  EXPECT_EQ(list_rows(), (std::vector<std::string>{"5/3/2025|15", "4/3/2025|14", "3/3/2025|13",
                                                   "2/3/2025|12", "1/3/2025|11", "|", "|", "|",
                                                   "|", "|"}));

  tap(300, 660);  // Previous: page 1 again, which loads the counts afresh
  EXPECT_EQ(text_at(510, 330), "999");
  EXPECT_EQ(text_at(510, 360), "20");
  EXPECT_EQ(page1_rows(), (std::vector<std::string>{"20/3/2025|30", "19/3/2025|29", "18/3/2025|28",
                                                    "17/3/2025|27", "16/3/2025|26"}));
}

TEST_F(RecordPagesTest, ANextTrainingDayThatIsNoDateShowsNoDate) {
  for (const char* stored : {"nan", "1e300", "-inf"}) {
    SCOPED_TRACE(stored);
    seed(std::string("[save1]\nNextworkout = ") + stored + "\n");
    open_records();
    EXPECT_EQ(text_at(230, 390), "Next Training Day");
    EXPECT_EQ(text_at(510, 390), "");
  }
}

}  // namespace
}  // namespace korvana::records
