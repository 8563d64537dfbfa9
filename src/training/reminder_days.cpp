/*
 * Turns the weekday choice into concrete times by walking local dates from today on, dropping
 * dates not chosen or already trained and times already past.
 */
#include "training/reminder_days.h"

namespace korvana::training {
namespace {

bool same_date(const platform::CivilDate& a, const platform::CivilDate& b) {
  return a.day == b.day && a.month == b.month && a.year == b.year;
}

}  // namespace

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
    // With days = 5 (bits 0 and 2) only Mondays and Wednesdays pass; with 0 the result is empty.
    if (!date || !(days & (1u << platform::weekday_of(*date)))) continue;
    if (trained && same_date(*date, *trained)) continue;
    const platform::DateTime t = platform::from_local({*date, minute / 60, minute % 60, 0});
    // A minute of 1110 gives 18:30; called at exactly 18:30, today's reminder is left out.
    if (t > now) at.push_back(t);
  }
  return at;
}

}  // namespace korvana::training
