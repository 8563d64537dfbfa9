/*
 * Converts between seconds since 1970 and calendar dates along two separate routes. Times of day
 * go through the C library and the device's time zone: to_local_tm feeds local_date_time and
 * add_days, and mktime leads back. Whole dates go through day_number, date_of_day and weekday_of,
 * which are pure integer arithmetic and know no time zone.
 */
#include "platform/date_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace korvana::platform {
namespace {

// Dates far outside any training history are refused rather than handed to the C library,
// whose behaviour for them differs between systems.
constexpr double kLimitSeconds = 1e6 * 365.25 * 86400;

bool representable(DateTime t) { return std::isfinite(t) && std::fabs(t) < kLimitSeconds; }

std::optional<std::tm> to_local_tm(DateTime t) {
  if (!representable(t)) return std::nullopt;
  // Floor, because a cast alone cuts toward zero: -0.5 lies in second -1, not in second 0.
  auto whole = static_cast<std::time_t>(std::floor(t));
  std::tm tm{};
  if (localtime_r(&whole, &tm) == nullptr) return std::nullopt;
  return tm;
}

}  // namespace

std::optional<CivilDateTime> local_date_time(DateTime t) {
  auto tm = to_local_tm(t);
  if (!tm) return std::nullopt;
  return CivilDateTime{{tm->tm_mday, tm->tm_mon + 1, tm->tm_year + 1900},
                       tm->tm_hour, tm->tm_min, tm->tm_sec};
}

std::optional<CivilDate> local_date(DateTime t) {
  auto local = local_date_time(t);
  if (!local) return std::nullopt;
  return local->date;
}

DateTime from_local(const CivilDateTime& local) {
  std::tm tm{};
  tm.tm_year = local.date.year - 1900;
  tm.tm_mon = local.date.month - 1;
  tm.tm_mday = local.date.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;  // let the time zone decide whether daylight saving applies
  return static_cast<DateTime>(std::mktime(&tm));
}

DateTime add_days(DateTime t, int days) {
  auto tm = to_local_tm(t);
  if (!tm) return t;
  double fraction = t - std::floor(t);
  // The day may overrun its month, and mktime carries it over: 31 January plus 1 is set as 32
  // January and comes back as 1 February.
  tm->tm_mday += days;
  tm->tm_isdst = -1;  // the same wall-clock time, whatever the offset on the new day
  return static_cast<DateTime>(std::mktime(&*tm)) + fraction;
}

std::optional<DateTime> parse_iso_local(std::string_view text) {
  CivilDateTime local;
  auto number = [&](std::size_t at, std::size_t len, int& out) {
    if (at + len > text.size()) return false;
    const char* first = text.data() + at;
    auto [end, ec] = std::from_chars(first, first + len, out);
    return ec == std::errc() && end == first + len;
  };
  bool date_ok = text.size() >= 10 && text[4] == '-' && text[7] == '-' &&
                 number(0, 4, local.date.year) && number(5, 2, local.date.month) &&
                 number(8, 2, local.date.day);
  if (!date_ok) return std::nullopt;
  if (text.size() != 10) {
    bool time_ok = text.size() == 19 && text[10] == 'T' && text[13] == ':' && text[16] == ':' &&
                   number(11, 2, local.hour) && number(14, 2, local.minute) &&
                   number(17, 2, local.second);
    if (!time_ok) return std::nullopt;
  }
  if (local.date.month < 1 || local.date.month > 12 || local.date.day < 1 ||
      local.date.day > 31 || local.hour > 23 || local.minute > 59 || local.second > 60) {
    return std::nullopt;
  }
  return from_local(local);
}

std::string format_iso_local(DateTime t) {
  auto local = local_date_time(t);
  if (!local) return "invalid";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", local->date.year,
                local->date.month, local->date.day, local->hour, local->minute, local->second);
  return buf;
}

std::string date_text(const CivilDate& d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

// Counts years from March, so that a leap day ends its year and January and February belong to the
// year before. 1970-01-01 gives y 1969, era 4, yoe 369, mp 10, doy 306 and doe 135080; 4 * 146097
// + 135080 - 719468 is 0.
long long day_number(const CivilDate& d) {
  const long long y = d.year - (d.month <= 2 ? 1 : 0);
  // Integer division rounds toward zero, so a negative year is shifted first: -1 becomes -400 and
  // lands in era -1, which keeps yoe within 0 to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long mp = (d.month + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + d.day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int weekday_of(const CivilDate& date) {
  // 1970-01-01 was a Thursday.
  const long long from_monday = (day_number(date) + 3) % 7;
  // The remainder of a negative number is negative or zero: 1969-12-28 is day -4, which gives -1
  // and then 6, a Sunday.
  return static_cast<int>(from_monday < 0 ? from_monday + 7 : from_monday);
}

CivilDate date_of_day(long long day) {
  const long long z = day + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Takes out the leap days passed so far, so that dividing by 365 gives the year. The last term
  // counts only on the era's final day, doe 146096: without it 146000 / 365 would give 400 instead
  // of 399.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(doy - (153 * mp + 2) / 5 + 1), static_cast<int>(month),
          static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0))};
}

}  // namespace korvana::platform
