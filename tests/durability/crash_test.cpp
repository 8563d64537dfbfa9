// Power loss at every step: a whole training day and a reset run against the simulated disk,
// and the power is cut after each single storage operation in turn. The app's next start must
// find the save file as it was before the handler that was writing or as that handler left it,
// never a mix, never empty, never damaged; a completed training day and a confirmed reset stay.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "save/save_file.h"
#include "support/simulated_disk.h"

namespace korvana {
namespace {

using platform::IniDocument;
using platform::IniFile;
using save::SaveFile;
using testing::SimulatedDisk;
using PowerCut = SimulatedDisk::PowerCut;

const std::string kPath = "/data/" + std::string(save::kFileName);
constexpr double kNow = 1766440800;  // the training day's date-time

struct Handler {
  const char* name;
  std::function<void(IniFile&)> run;
};

// The save-file accesses of one training day and the reset, handler by handler, as the screens
// make them: the overview loads its keys; each set's Done adds its repetitions to "Total" (on the
// third set after the feedback's creation has done the day's bookkeeping); the feedback answer
// stores the new progress code; the reset deletes the file and the restarted main menu reads.
std::vector<Handler> training_day_and_reset() {
  const auto add_total = [](double reps) {
    return [reps](IniFile& store) {
      SaveFile file(store);
      file.write(save::keys::kTotal, file.read(save::keys::kTotal) + reps);
    };
  };
  return {
      {"overview", [](IniFile& store) {
         const SaveFile file(store);
         (void)file.read(save::keys::kProgress);
         (void)file.read(save::keys::kFirsttime);
       }},
      {"set 1 done", add_total(3)},
      {"set 2 done", add_total(4)},
      {"feedback created", [](IniFile& store) {
         SaveFile file(store);
         const double day = file.read(save::keys::kDay);
         file.write(save::keys::kDay, day + 1);
         file.write(save::keys::kNextworkout, kNow + 86400);
         const auto key = save::day_key(day);
         ASSERT_TRUE(key.has_value());
         file.write_date(*key, "22/12/2026");
         file.write_dailytotal(*key, 10);
       }},
      {"set 3 done", add_total(3)},
      {"feedback answered", [](IniFile& store) {
         SaveFile file(store);
         file.write(save::keys::kProgress, 112);
       }},
      {"reset", [](IniFile& store) { (void)save::delete_save_file(store); }},
      {"main menu after restart", [](IniFile& store) {
         const SaveFile file(store);
         (void)file.read(save::keys::kNextworkout, kNow);
       }},
  };
}

std::size_t index_of(std::string_view name) {
  const auto handlers = training_day_and_reset();
  for (std::size_t i = 0; i < handlers.size(); ++i) {
    if (handlers[i].name == name) return i;
  }
  return handlers.size();
}

struct Reference {
  std::vector<std::optional<std::string>> states;  // the file before the first handler and after each
  std::vector<long long> ends;                     // the operation count after each handler
};

Reference run_uncut(const SimulatedDisk& start) {
  SimulatedDisk disk = start;
  Reference ref;
  ref.states.push_back(disk.file(kPath));
  IniFile store(disk, kPath);
  for (const Handler& h : training_day_and_reset()) {
    h.run(store);
    ref.states.push_back(disk.file(kPath));
    ref.ends.push_back(disk.operations());
  }
  return ref;
}

struct Tally {
  int points = 0;
  int after_day_completed = 0;  // points at which the day had to survive
  int after_reset = 0;          // points at which the reset had to hold
};

// Cuts the power after operation `k` and checks what the next start finds.
void crash_at(const SimulatedDisk& start, const std::optional<std::string>& unknown_key,
              const Reference& ref, long long k, PowerCut mode, Tally& tally) {
  static const std::size_t feedback = index_of("feedback created");
  static const std::size_t reset = index_of("reset");
  SimulatedDisk disk = start;
  IniFile store(disk, kPath);
  disk.cut_power_after(k, mode);
  for (const Handler& h : training_day_and_reset()) h.run(store);
  ASSERT_NE(disk.survivor(), nullptr);
  SimulatedDisk after = *disk.survivor();
  ++tally.points;

  std::size_t handler = 0;  // the handler during which the power went
  while (ref.ends[handler] < k) ++handler;
  const auto& before_it = ref.states[handler];
  const auto& after_it = ref.states[handler + 1];
  const std::optional<std::string> found = after.file(kPath);
  SCOPED_TRACE(training_day_and_reset()[handler].name);

  // Before the handler or after it, byte for byte; once the handler is done, only after it.
  if (k == ref.ends[handler]) {
    EXPECT_EQ(found, after_it);
  } else {
    EXPECT_TRUE(found == before_it || found == after_it) << (found ? *found : "(no file)");
  }
  if (found) {
    EXPECT_FALSE(found->empty());
    EXPECT_TRUE(IniDocument().parse(*found)) << "damaged: " << *found;
  }
  if (k >= ref.ends[feedback] && k <= ref.ends[reset - 1]) {  // the day is stored, no reset yet
    ++tally.after_day_completed;
    IniFile reopened(after, kPath);
    const SaveFile file(reopened);
    const double day = file.read(save::keys::kDay);
    EXPECT_GE(day, 1);
    EXPECT_EQ(file.read_date(*save::day_key(day - 1)), "22/12/2026");
  }
  if (k >= ref.ends[reset]) {  // the reset is done
    ++tally.after_reset;
    EXPECT_EQ(found, std::nullopt);
  }

  // The next start reads what is there and writes on top of it, keeping every key.
  IniFile next(after, kPath);
  std::map<std::string, double> kept;
  {
    SaveFile file(next);
    kept["Day"] = file.read(save::keys::kDay);
    kept["Total"] = file.read(save::keys::kTotal);
    file.write(save::keys::kTotal, kept["Total"] + 5);
  }
  IniFile later(after, kPath);
  const SaveFile file(later);
  EXPECT_EQ(file.read(save::keys::kDay), kept["Day"]);
  EXPECT_EQ(file.read(save::keys::kTotal), kept["Total"] + 5);
  if (found) {
    EXPECT_EQ(later.text("Cloud", "id"), unknown_key);
  }
  // Only a leftover with no file beside it is kept as a copy; a good file is never copied.
  EXPECT_EQ(after.file(kPath + ".damaged-1").has_value(),
            !found && disk.survivor()->file(kPath + ".tmp").has_value() &&
                !disk.survivor()->file(kPath + ".tmp")->empty());
}

TEST(CrashAtEveryStep, TrainingDayAndResetSurviveAPowerLossAfterAnyOperation) {
  struct Start {
    const char* name;
    SimulatedDisk disk;
    std::optional<std::string> unknown_key;  // a key of a later version, kept through every write
  };
  const Start starts[] = {
      {"first day ever", SimulatedDisk{}, std::nullopt},
      {"third day, file from a later version",
       SimulatedDisk::with_files(
           {{kPath,
             "[save1]\nProgress=111\nTotal=20\nDay=2\nFirsttime=0\nStreak=2\n\n"
             "[Date]\n0=\"20/12/2026\"\n1=\"21/12/2026\"\n\n[Dailytotal]\n0=10\n1=10\n\n"
             "[Cloud]\nid=\"k-42\"\n"}}),
       "k-42"},
  };
  const std::pair<const char*, PowerCut> modes[] = {
      {"unsynced lost", PowerCut::kLoseUnsynced},
      {"unsynced torn", PowerCut::kTornUnsynced},
      {"process killed", PowerCut::kProcessKilled},
  };
  Tally tally;
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    const Reference ref = run_uncut(start.disk);
    ASSERT_EQ(ref.states.back(), std::nullopt);  // the reset deleted the file
    for (const auto& [mode_name, mode] : modes) {
      SCOPED_TRACE(mode_name);
      for (long long k = 1; k <= ref.ends.back(); ++k) {
        SCOPED_TRACE("power cut after operation " + std::to_string(k));
        crash_at(start.disk, start.unknown_key, ref, k, mode, tally);
        if (HasFatalFailure()) return;
      }
    }
  }
  std::cout << "crash points tried: " << tally.points << " (" << tally.after_day_completed
            << " after the day was stored, " << tally.after_reset << " after the reset)\n";
  RecordProperty("crash_points", tally.points);
  EXPECT_GT(tally.after_day_completed, 0);
  EXPECT_GT(tally.after_reset, 0);
}

}  // namespace
}  // namespace korvana
