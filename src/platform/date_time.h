#pragma once
// A date-time is one number: seconds since 1970-01-01T00:00:00 UTC, possibly fractional. That
// is also how "Nextworkout" is stored, so it reads back exactly. Calendar questions are answered
// in the device's local time zone.

#include <optional>
#include <string>
#include <string_view>

namespace korvana::platform {

using DateTime = double;

struct CivilDate {
  int day = 1;
  int month = 1;
  int year = 1970;
};

struct CivilDateTime {
  CivilDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The local calendar date of `t`; nothing for a value that is no representable date
// (NaN, infinities, years beyond +-1,000,000).
std::optional<CivilDate> local_date(DateTime t);
std::optional<CivilDateTime> local_date_time(DateTime t);

// `t` moved by whole calendar days, keeping the local time of day across daylight-saving
// changes. A value that is no representable date comes back unchanged.
DateTime add_days(DateTime t, int days);

// The date-time of a local calendar date and time (the inverse of local_date_time).
DateTime from_local(const CivilDateTime& local);

// "2025-02-01T10:00:00" (local time) or "2025-02-01" (midnight); nothing when malformed.
std::optional<DateTime> parse_iso_local(std::string_view text);
// The same form, for transcripts and files.
std::string format_iso_local(DateTime t);

// Day, month and full year joined by "/", without leading zeros: 5/3/2024.
std::string date_text(const CivilDate& d);

// The days from 1970-01-01 to `d` in the proleptic Gregorian calendar (negative before it), and
// back: whole-day arithmetic on dates without a time zone.
long long day_number(const CivilDate& d);
CivilDate date_of_day(long long day);

// The weekday of a date: 0 Monday ... 6 Sunday.
int weekday_of(const CivilDate& date);

}  // namespace korvana::platform
