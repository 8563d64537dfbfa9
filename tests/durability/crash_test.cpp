// Power loss at every step: the real app runs a whole training day, then, at its next start, a
// confirmed reset, with the save file on the simulated disk; the power is cut after each single
// storage operation in turn. The app's next start must find the file as it was before the write
// in progress or as that write left it (never a mix, never empty, never damaged); a completed
// training day and a confirmed reset stay; and the app goes on writing over whatever is left.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "headless/headless_app.h"
#include "platform/date_time.h"
#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "save/save_file.h"
#include "support/file_system_doubles.h"
#include "support/simulated_disk.h"

namespace korvana {
namespace {

using storage::IniDocument;
using storage::IniFile;
using testing::FaultyFileSystem;
using testing::SimulatedDisk;
using PowerCut = SimulatedDisk::PowerCut;

const std::string kDir = "/data";
const std::string kPath = kDir + "/" + std::string(save::kFileName);

// Runs one start of the app on `fs`, from the main menu, through script lines.
void run_app(platform::FileSystem& fs, std::string_view script) {
  common::Options options;
  options.data_dir = kDir;
  options.clock = platform::parse_iso_local("2026-12-22T10:00:00");
  std::ostringstream transcript;
  headless::HeadlessApp app(options, transcript, fs);
  std::istringstream lines{std::string(script)};
  for (std::string line; std::getline(lines, line);) {
    ASSERT_EQ(app.run_line(line), std::nullopt) << line;
  }
}

// In the overview: Start Today, three sets with the rests cut short, and the feedback
// "Just Right".
constexpr std::string_view kTrainingDay =
    "press \"Start Today\"\n"
    "frames 15\npress Done\nframes 15\npress Continue\n"
    "frames 15\npress Done\nframes 15\npress Continue\n"
    "frames 15\npress Done\n"
    "frames 15\npress \"Just Right\"\n";
// Settings, Reset Everything, and the confirmation once its lock has run out.
constexpr std::string_view kReset =
    "frames 15\npress Setting\npress \"Reset Everything\"\n"
    "frames 15\npress \"Reset Everything\"\nframes 15\n";
// The next start: the settings screen and its level button 2, which stores "Progress" as 2xx.
constexpr std::string_view kNextStart = "frames 15\npress Setting\npress \"Level 2\"\n";

struct Start {
  const char* name;
  SimulatedDisk disk;
  std::string enter;  // from the main menu into the overview
  double day;         // "Day" before the training day
  std::optional<std::string> unknown;  // a later version's key, kept through every write
};

// One start of the app for the training day, the next one for the reset.
void run_day_and_reset(platform::FileSystem& fs, const Start& start) {
  run_app(fs, start.enter + std::string(kTrainingDay));
  run_app(fs, kReset);
}

struct Saved {
  double day;
  std::string date;  // of the record under the day count before the training day
  std::optional<std::string> unknown;
};

Saved read_back(SimulatedDisk& disk, double day_before) {
  IniFile store(disk, kPath);
  const save::SaveFile file(store);
  const auto unknown = store.text("Cloud", "id");
  return {file.read(save::keys::kDay), file.read_date(*save::day_key(day_before)),
          unknown ? std::optional<std::string>(*unknown) : std::nullopt};
}

struct Tally {
  int points = 0;
  int day_had_to_survive = 0;
  int reset_had_to_hold = 0;
};

void crash_at_every_step(const Start& start, Tally& tally) {
  // The uncut run: its log names the operations, in the order the disk counts them.
  SimulatedDisk reference = start.disk;
  FaultyFileSystem logged(reference);
  run_day_and_reset(logged, start);
  ASSERT_EQ(reference.file(kPath), std::nullopt) << "the reset deleted the file";
  const std::vector<std::string>& ops = logged.log;
  const auto is = [&ops](long long k, const std::string& what) {
    return ops[k - 1] == what || (what == "sync_dir" && ops[k - 1].rfind(what, 0) == 0);
  };

  std::optional<std::string> visible = start.disk.file(kPath);  // after operation k, uncut
  std::optional<std::string> synced = visible;  // as at the last folder sync
  long long day_stored = -1, reset_begun = -1, reset_done = -1;
  for (long long k = 1; k <= static_cast<long long>(ops.size()); ++k) {
    SCOPED_TRACE("power cut after operation " + std::to_string(k) + ": " + ops[k - 1]);
    // The process-killed run comes first: nothing is lost there, so it shows what the uncut run
    // shows at this point.
    for (const PowerCut mode : {PowerCut::kProcessKilled, PowerCut::kLoseUnsynced, PowerCut::kTornUnsynced}) {
      SCOPED_TRACE(mode == PowerCut::kProcessKilled ? "process killed"
                   : mode == PowerCut::kLoseUnsynced ? "unsynced lost" : "unsynced torn");
      SimulatedDisk disk = start.disk;
      disk.cut_power_after(k, mode);
      run_day_and_reset(disk, start);
      ASSERT_NE(disk.survivor(), nullptr);
      SimulatedDisk after = *disk.survivor();
      const std::optional<std::string> found = after.file(kPath);
      ++tally.points;

      if (mode == PowerCut::kProcessKilled) {
        visible = found;
        if (is(k, "sync_dir")) synced = visible;
        if (is(k, "remove " + kPath)) reset_begun = k;
        if (reset_begun > 0 && reset_done < 0 && is(k, "sync_dir")) reset_done = k;
      }
      // The file as the write in progress found it, or as it left it; nothing else.
      EXPECT_TRUE(found == visible || found == synced) << (found ? *found : "(no file)");
      if (found) {
        EXPECT_FALSE(found->empty());
        EXPECT_TRUE(IniDocument().parse(*found)) << "damaged: " << *found;
        EXPECT_EQ(read_back(after, start.day).unknown, start.unknown);
      }
      const Saved saved = read_back(after, start.day);
      if (mode == PowerCut::kProcessKilled && day_stored < 0 && saved.day == start.day + 1 &&
          synced == visible) {
        day_stored = k;  // the day's record is on the disk from here on
      }
      if (day_stored > 0 && reset_begun < 0) {
        ++tally.day_had_to_survive;
        EXPECT_EQ(saved.day, start.day + 1);
        EXPECT_EQ(saved.date, "22/12/2026");
      }
      if (reset_done > 0) {
        ++tally.reset_had_to_hold;
        EXPECT_EQ(found, std::nullopt);
      }

      // The next start reads what is left and writes over it, losing nothing of it.
      run_app(after, kNextStart);
      const Saved next = read_back(after, start.day);
      EXPECT_EQ(next.day, saved.day);
      EXPECT_EQ(next.date, saved.date);
      EXPECT_EQ(next.unknown, saved.unknown);
      IniFile reopened(after, kPath);
      EXPECT_EQ(std::floor(save::SaveFile(reopened).read(save::keys::kProgress) / 100), 2);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  EXPECT_GT(day_stored, 0);
  EXPECT_GT(reset_done, 0);
}

TEST(CrashAtEveryStep, TrainingDayAndResetSurviveAPowerLossAfterAnyOperation) {
  const Start starts[] = {
      {"first day ever", SimulatedDisk{}, "frames 15\npress Training\ndialog ok 10\n", 0, std::nullopt},
      {"third day, file from a later version",
       SimulatedDisk::with_files(
           {{kPath,
             "[save1]\nProgress=111\nTotal=20\nDay=2\nFirsttime=0\nStreak=2\n\n"
             "[Date]\n0=\"20/12/2026\"\n1=\"21/12/2026\"\n\n[Dailytotal]\n0=10\n1=10\n\n"
             "[Cloud]\nid=\"k-42\"\n"}}),
       "frames 15\npress Training\n", 2, "k-42"},
  };
  Tally tally;
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    crash_at_every_step(start, tally);
  }
  std::cout << "crash points tried: " << tally.points << " (3 kinds of power loss after each storage "
            << "operation; " << tally.day_had_to_survive << " with the training day stored, "
            << tally.reset_had_to_hold << " after the confirmed reset)\n";
  RecordProperty("crash_points", tally.points);
}

}  // namespace
}  // namespace korvana
