/*
 * Checks the conversions between local ISO text, seconds since 1970, day/month/year dates and day
 * numbers counted from 1 January 1970. Where the expected value depends on the time zone, the test
 * sets up an InZone before the first conversion, because the same text names another second in
 * another zone. Dates and day numbers are converted both ways against one table.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/in_zone.h"

namespace korvana::platform {
namespace {

using testing::InZone;

TEST(DateTime, ParsesAndFormatsLocalIsoTimes) {
  InZone zone("UTC");
  auto t = parse_iso_local("2025-02-01T10:00:00");
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, 1738404000);
  EXPECT_EQ(format_iso_local(*t), "2025-02-01T10:00:00");
  // A date alone means midnight, 36000 seconds before the 10:00 above.
  EXPECT_EQ(parse_iso_local("2025-02-01"), 1738368000);
  // A time may be left out, but once begun it needs its seconds. Each of the others has one
  // defect, such as a one-digit month, a month 13 or a space in place of the T.
  for (const char* bad : {"", "2025-2-01", "2025-02-01T10:00", "2025-13-01", "2025-02-01 10:00:00",
                          "2025-02-01T25:00:00", "x025-02-01"}) {
    EXPECT_FALSE(parse_iso_local(bad)) << bad;
  }
}

TEST(DateTime, DateTextHasNoLeadingZeros) {
  EXPECT_EQ(date_text({5, 3, 2024}), "5/3/2024");
  EXPECT_EQ(date_text({1, 2, 2025}), "1/2/2025");
  EXPECT_EQ(date_text({31, 12, 1999}), "31/12/1999");
}

TEST(DateTime, DayNumbersAndWeekdaysOfDates) {
  struct Case {
    CivilDate date;
    long long day;
    int weekday;  // 0 Monday
  };
  // Day 0 was a Thursday, so the weekday is (day + 3) modulo 7 with a remainder that must not go
  // negative: day -1 gives 2, a Wednesday.
  for (const Case& c : {Case{{1, 1, 1970}, 0, 3}, Case{{1, 2, 2025}, 20120, 5}, Case{{3, 2, 2025}, 20122, 0},
                        Case{{29, 2, 2024}, 19782, 3}, Case{{1, 3, 2024}, 19783, 4},
                        Case{{31, 12, 1969}, -1, 2}, Case{{2, 1, 2000}, 10958, 6},
                        Case{{1, 1, 1600}, -135140, 5}}) {
    const std::string what = date_text(c.date);
    EXPECT_EQ(day_number(c.date), c.day) << what;
    EXPECT_EQ(date_text(date_of_day(c.day)), what);
    EXPECT_EQ(weekday_of(c.date), c.weekday) << what;
  }
}

TEST(DateTime, AddDaysKeepsTheWallClockTimeAcrossDaylightSaving) {
  InZone zone("Europe/Berlin");
  // Clocks go forward in the night to 30 March 2025 and back in the night to 26 October 2025.
  for (const char* start : {"2025-03-29T10:00:00", "2025-10-25T10:00:00"}) {
    auto t = parse_iso_local(start);
    ASSERT_TRUE(t);
    // Adding two days of 86400 seconds each would give 11:00 in March and 9:00 in October.
    auto later = local_date_time(add_days(*t, 2));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->hour, 10) << start;
    EXPECT_EQ(later->minute, 0) << start;
  }
  auto t = *parse_iso_local("2025-03-29T10:00:00");
  EXPECT_EQ(add_days(t, 2) - t, 2 * 86400 - 3600);  // one hour fewer across the change
}

TEST(DateTime, UnrepresentableValuesGiveNoDateAndStayUnchanged) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double t : {std::nan(""), inf, -inf, 1e300, -1e300}) {
    EXPECT_FALSE(local_date(t)) << t;
    double moved = add_days(t, 1);
    // NaN is unequal even to itself, so it needs the second condition.
    EXPECT_TRUE(moved == t || (std::isnan(moved) && std::isnan(t))) << t;
  }
  EXPECT_TRUE(local_date(0.5));
}

}  // namespace
}  // namespace korvana::platform
