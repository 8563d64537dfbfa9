// The record of a training day, made when its third set is done: day count, day record, next
// training day and reminder, also from a damaged save file or a clock without a date.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <functional>
#include <limits>

#include "save/sync_marks.h"
#include "training/training_app.h"

namespace korvana::training {
namespace {

using testing::TrainingApp;

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Stores `count` day records, "0" to count - 1, each dated 7/7/2024 with 10 repetitions.
void seed_records(storage::IniFile& store, int count) {
  // Records fill the keys from "0" without a gap, so the first free key equals count. The date
  // differs from the 1/2/2025 of a new day, which lets a test tell an old record from an
  // overwritten one.
  save::SaveFile file(store);
  for (int day = 0; day < count; ++day) {
    file.write_date(std::to_string(day), "7/7/2024");
    file.write_dailytotal(std::to_string(day), 10);
  }
}

TEST(DayCompletion, RecordsTheDayAndSchedulesTheReminder) {
  TrainingApp app("2025-02-01T10:00:00");
  app.enter_training();
  app.train_a_day();
  const core::Globals& g = app.globals();
  // days_done is the key of the record just made, while the stored Day below is the count after
  // it: the first day gives 0 here and 1 there.
  EXPECT_EQ(g.days_done, 0);
  // Sixteen characters reach to the minute, so the seconds that pass while the day is trained do
  // not matter.
  EXPECT_EQ(platform::format_iso_local(g.next_training_day).substr(0, 16), "2025-02-02T10:00");
  save::SaveFile file(app.store());
  EXPECT_EQ(file.read(save::keys::kDay), 1);
  EXPECT_EQ(file.read_date("0"), "1/2/2025");
  EXPECT_EQ(file.read_dailytotal("0"), 10);
  // A missing value reads as 0, which cannot equal a time in 2025, so it fails the comparison
  // instead of being dereferenced.
  EXPECT_EQ(file.read_stored(save::keys::kNextworkout).value_or(0), g.next_training_day);
  EXPECT_TRUE(contains(app.transcript(), "notify at=2025-02-03T10:00:"));
  EXPECT_TRUE(contains(app.transcript(), "title=\"Time to Workout!\""));
  EXPECT_TRUE(contains(app.transcript(), "data=\"daily_reward\""));
}

// Sync tells days apart by their ids and orders them by their completion times; the next
// training day carries a change stamp.
TEST(DayCompletion, GivesTheDayAnIdAndItsCompletionTime) {
  TrainingApp app("2025-02-01T10:00:00");
  app.enter_training();
  app.train_a_day();
  const storage::IniFile& doc = app.store();
  const auto id = doc.text(save::keys::kDayIdSection, "0");
  ASSERT_TRUE(id);
  EXPECT_EQ(id->size(), 16u);
  EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string_view::npos);
  const auto time = doc.number(save::keys::kDayTimeSection, "0");
  ASSERT_TRUE(time);
  // Fifteen characters stop before the last digit of the minutes: a completion from 10:00 to 10:09
  // passes.
  EXPECT_EQ(platform::format_iso_local(*time).substr(0, 15), "2025-02-01T10:0");
  EXPECT_TRUE(doc.number(save::keys::kStampSection, "Nextworkout").has_value());
}

// The day goes to the key in Day when that is a whole number not behind the records, otherwise to
// the first key after them. With Day 1 and records "0" to "2" it goes to "3"; with Day NaN and two
// records it goes to "2".
TEST(DayCompletion, NeverOverwritesARecordWhateverDayHolds) {
  const double inf = std::numeric_limits<double>::infinity();
  using Seed = std::function<void(save::SaveFile&)>;
  auto day = [](double value) {
    // The value is captured by copy because the returned function runs later, when the parameter
    // is gone.
    return Seed([value](save::SaveFile& f) { f.write(save::keys::kDay, value); });
  };
  struct Case {
    std::string name;
    Seed seed;
    int records;  // stored before the day, "0" upward
    double key;   // where the day goes
  };
  const Case cases[] = {
      {"no Day", [](save::SaveFile&) {}, 0, 0},
      {"tenth day", day(9), 9, 9},
      {"eleventh day", day(10), 10, 10},
      {"negative", day(-3), 2, 2},
      {"negative, no records", day(-3), 0, 0},
      {"fractional", day(2.5), 2, 2},
      {"NaN", day(std::nan("")), 2, 2},
      {"huge", day(1e300), 2, 2},
      {"infinite", day(inf), 2, 2},
      {"behind the records", day(1), 3, 3},
      {"not a number", [](save::SaveFile&) {}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrainingApp app;
    seed_records(app.store(), c.records);
    {
      save::SaveFile file(app.store());
      c.seed(file);
    }
    // The text is put straight into the store, since the seeds write numbers. Like the other seeds
    // it must be in place before the app enters training.
    if (c.name == "not a number") app.store().set_text("save1", "Day", "many");
    app.enter_training();
    app.train_a_day();
    const std::string key = std::to_string(static_cast<int>(c.key));
    EXPECT_EQ(app.globals().days_done, c.key);
    save::SaveFile file(app.store());
    // Day is sound again afterwards whatever it held: NaN with two records ends as 3.
    EXPECT_EQ(file.read(save::keys::kDay), c.key + 1);
    EXPECT_EQ(file.read_date(key), "1/2/2025");
    EXPECT_EQ(file.read_dailytotal(key), 10);
    for (int old = 0; old < c.records; ++old) {
      EXPECT_EQ(file.read_date(std::to_string(old)), "7/7/2024") << old;
    }
  }
}

// The clock loses its date only after training is entered, so the completion itself meets the NaN.
// The day and its repetitions still count, but the next training day keeps its seeded value and no
// reminder is scheduled.
TEST(DayCompletion, ClockWithoutADateStillCountsTheDay) {
  TrainingApp app;
  {
    save::SaveFile file(app.store());
    save::write_stamped(file, save::keys::kNextworkout, 1.7e9, 0);
  }
  app.enter_training();
  app.headless().set_clock(std::nan(""));
  app.train_a_day();
  save::SaveFile file(app.store());
  EXPECT_EQ(file.read(save::keys::kDay), 1);
  EXPECT_EQ(file.read_date("0"), "Unknown");
  EXPECT_EQ(file.read_dailytotal("0"), 10);
  EXPECT_EQ(file.read_stored(save::keys::kNextworkout).value_or(0), 1.7e9);
  EXPECT_FALSE(contains(app.transcript(), "notify"));
}

// Sets TZ for the life of the object and restores it after.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. An
    // empty old_ means TZ was not set, which is different from set to nothing.
    if (const char* old = getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    // The C library reads TZ again here; without this call a local time conversion could keep
    // using the former zone.
    tzset();
  }
  ~TimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // A copy would restore TZ a second time, perhaps in the middle of another object's life.
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST(DayCompletion, ReminderKeepsTheTimeOfDayAcrossTheChangeToSummerTime) {
  // Declared before the app so that the start time is read as Berlin time and the zone outlasts
  // the app. That night is an hour short: adding 24 hours to 10:00 on the 29th would give 11:00 on
  // the 30th, not 10:00.
  TimeZone berlin("Europe/Berlin");  // clocks go forward in the night to 30 March 2025
  TrainingApp app("2025-03-29T10:00:00");
  app.enter_training();
  app.train_a_day();
  EXPECT_TRUE(contains(app.transcript(), "notify at=2025-03-31T10:00:"));
  EXPECT_EQ(platform::format_iso_local(app.globals().next_training_day).substr(0, 16),
            "2025-03-30T10:00");
}

}  // namespace
}  // namespace korvana::training
