#pragma once
// The history screen's bar chart, as a rule of its own. It has two views: the last 30 training
// days, a bar a day, and the last 12 months, a bar a week holding the week's sum. Either view's
// bars share the span kX0 to kX1, one slot each, the newest at the right; they stand on the
// baseline at kBottom, and the vertical axis reads 0 there, half its top midway and its top at
// kTop.
//
// The top is round, so that the axis can be read: the smallest of 2, 4, 6, 8, 10, 20, 50, 100,
// 200, 500, 1000 and so on (1, 2 and 5 times a power of ten from 10 up, even numbers below)
// that is at or above the most repetitions shown. Its half is then a whole number too.
//
// The 12 months are the week of today and the 52 before it, each week from the language's first
// weekday (as the reminders' week is shown), so that 53 bars always cover a whole year back
// from today, the oldest week no more than 6 days beyond it.

#include <array>
#include <span>

#include "platform/date_time.h"

namespace korvana::records::chart {

enum class View { Days, Weeks };

inline constexpr int kDays = 30;
inline constexpr int kWeeks = 53;
inline constexpr double kX0 = 80;
inline constexpr double kX1 = 560;
inline constexpr double kTop = 318;
inline constexpr double kBottom = 418;
inline constexpr double kHalf = (kTop + kBottom) / 2;  // where the axis reads half its top
inline constexpr double kBaseline = 2;                 // the baseline's thickness, below kBottom

// A view's slots across kX0 to kX1: how many, each one's width and its bar's, centred in it.
struct Slots {
  int count;
  double width;
  double bar;
};
inline constexpr Slots kDaySlots{kDays, (kX1 - kX0) / kDays, 12};
inline constexpr Slots kWeekSlots{kWeeks, (kX1 - kX0) / kWeeks, (kX1 - kX0) / kWeeks - 2};

struct Bar {
  double x, y, w, h;
  bool operator==(const Bar&) const = default;
};

struct Bars {
  std::array<Bar, kWeeks> bars{};
  int count = 0;  // the first `count` of `bars` are drawn, newest first
};

// Stored repetitions as the chart counts them: nothing stored, negative or not a finite number
// counts as none.
double charted(double reps);

// The round top for `most` repetitions (see above); 0 for none. A `most` too large for a round
// top is its own top.
double round_top(double most);

// The top of the scale for `values`, the repetitions of the slots newest first: the round top
// of the most of the first `slots.count` of them, as charted; 0 when none has any, and then the
// chart has no bars.
double scale_of(std::span<const double> values, const Slots& slots = kDaySlots);

// The bars of `values` (the first `slots.count` of them), each at its share of the scale; a
// slot without repetitions has no bar.
Bars bars_of(std::span<const double> values, const Slots& slots = kDaySlots);

// The slots with repetitions among the first `slots.count` of `values`: how many, and the least
// and most repetitions of one (both 0 when none has any).
struct Spread {
  int count = 0;
  double least = 0;
  double most = 0;
  bool operator==(const Spread&) const = default;
};
Spread spread_of(std::span<const double> values, const Slots& slots = kDaySlots);

// The centres of the first and last dates written under the chart, under the slots they date:
// each kDateRoom wide, reaching no more than kDateOverhang beyond the chart's ends (clear of the
// axis's 0), the first moved left of the last when the two would meet. `both` is false when one
// slot is dated: only the last is drawn.
inline constexpr double kDateRoom = 144;
inline constexpr double kDateOverhang = 28;
struct DatePlaces {
  double first = 0;
  double last = 0;
  bool both = false;
  bool operator==(const DatePlaces&) const = default;
};
DatePlaces date_places(int first_slot, int last_slot, const Slots& slots);

// The weekly sums of the 12-month view, filled a training day at a time, newest first.
class WeeklySums {
 public:
  // The weeks up to the one of `today`, each from `first_weekday` (0 Monday ... 6 Sunday).
  WeeklySums(const platform::CivilDate& today, int first_weekday);

  // Adds a training day's repetitions (as charted) to the sum of its week; a day after today
  // counts in none. False for a day before the oldest week: the days stored before it are
  // older still, so the reader stops.
  bool add(const platform::CivilDate& date, double reps);

  // The sums, the week of today first.
  std::span<const double> sums() const { return sums_; }
  // The first day of the oldest week, and today: the dates under the chart.
  platform::CivilDate first_day() const { return platform::date_of_day(first_); }
  platform::CivilDate today() const { return platform::date_of_day(today_); }
  // The training days with repetitions counted in the sums.
  int days() const { return days_; }

 private:
  std::array<double, kWeeks> sums_{};
  long long today_;
  long long first_;  // day numbers (platform::day_number)
  int days_ = 0;
};

}  // namespace korvana::records::chart
