#include "training/reminder_days.h"

namespace korvana::training {
namespace {

bool same_date(const platform::CivilDate& a, const platform::CivilDate& b) {
  return a.day == b.day && a.month == b.month && a.year == b.year;
}

}  // namespace

int weekday_of(const platform::CivilDate& date) {
  // Days since 1970-01-01 (a Thursday) of the proleptic Gregorian calendar.
  const long long y = date.year - (date.month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long mp = (date.month + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + date.day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long long days = era * 146097 + doe - 719468;
  const long long from_monday = (days + 3) % 7;
  return static_cast<int>(from_monday < 0 ? from_monday + 7 : from_monday);
}

std::vector<platform::DateTime> chosen_day_reminders(unsigned days, int minute,
                                                     platform::DateTime now,
                                                     std::optional<platform::CivilDate> trained,
                                                     int days_ahead) {
  std::vector<platform::DateTime> at;
  const auto today = platform::local_date(now);
  if (!today) return at;
  // Noon of each date, so that moving by whole days never crosses a date boundary.
  const platform::DateTime noon = platform::from_local({*today, 12, 0, 0});
  for (int i = 0; i < days_ahead; ++i) {
    const auto date = platform::local_date(platform::add_days(noon, i));
    if (!date || !(days & (1u << weekday_of(*date)))) continue;
    if (trained && same_date(*date, *trained)) continue;
    const platform::DateTime t = platform::from_local({*date, minute / 60, minute % 60, 0});
    if (t > now) at.push_back(t);
  }
  return at;
}

}  // namespace korvana::training
