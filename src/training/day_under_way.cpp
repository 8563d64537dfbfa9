#include "training/day_under_way.h"

#include <string>

namespace korvana::training {
namespace {

constexpr double kMostRepetitions = 1'000'000;

// The date text of `now`; "" when the clock gives no date, which matches no stored day.
std::string today_text(platform::DateTime now) {
  const auto today = platform::local_date(now);
  return today ? platform::date_text(*today) : std::string();
}

}  // namespace

DayUnderWay read_day_under_way(const save::SaveFile& file, platform::DateTime now) {
  const std::string today = today_text(now);
  if (today.empty() || file.read(save::keys::kDayUnderWayDate) != today) return {};
  const double set = file.read(save::keys::kDayUnderWaySet);
  const double done = file.read(save::keys::kDayUnderWayReps);
  // The comparisons are false for NaN and bound the values before they are converted.
  const bool set_ok = set == 1 || set == 2 || set == 3;
  const bool done_ok = done >= 0 && done <= kMostRepetitions && static_cast<int>(done) == done;
  if (!set_ok || !done_ok) return {};
  return {static_cast<int>(set), static_cast<int>(done)};
}

void write_day_under_way(save::SaveFile& file, platform::DateTime now, const DayUnderWay& day) {
  file.write(save::keys::kDayUnderWayDate, today_text(now));
  file.write(save::keys::kDayUnderWaySet, day.set);
  file.write(save::keys::kDayUnderWayReps, day.done);
}

}  // namespace korvana::training
