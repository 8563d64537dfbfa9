/*
 * Builds the weekly calendar for several weekday and time choices at a fixed Saturday morning, and
 * checks that the start, recurrence and alarm lines come out in order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "records/training_calendar.h"
#include "support/in_zone.h"

namespace korvana::records {
namespace {

// Each line is cut by its last character, because getline takes away only the LF of a CRLF ending.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l.substr(0, l.size() - 1));  // CR
  return out;
}

// The event's lines that tell when it rings: the first start, the recurrence and the alarm.
TEST(WeeklyCalendar, StartsOnTheFirstChosenDayAndRecursOnEach) {
  testing::InZone zone("America/Sao_Paulo");
  const platform::DateTime now = *platform::parse_iso_local("2025-02-01T10:00:00");  // a Saturday
  struct Case {
    // Bit 0 is Monday and bit 6 Sunday, so 0b0010101 has bits 0, 2 and 4: MO, WE, FR.
    unsigned days;
    // Minutes since midnight: 1085 is 18 * 60 + 5, so 18:05.
    int minute;
    const char* start;
    const char* rule;
  };
  for (const Case& c : {Case{0b0010101, 1080, "DTSTART:20250203T180000", "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR"},
                        Case{0b1100000, 1085, "DTSTART:20250201T180500", "RRULE:FREQ=WEEKLY;BYDAY=SA,SU"},
                        Case{0b0100000, 555, "DTSTART:20250208T091500", "RRULE:FREQ=WEEKLY;BYDAY=SA"}}) {
    const auto text = weekly_training_calendar(c.days, c.minute, now, now);
    ASSERT_TRUE(text);
    const std::vector<std::string> lines = lines_of(*text);
    std::vector<std::string> expected{"UID:training-weekly@korvana.app", c.start, c.rule,
                                      "BEGIN:VALARM", "TRIGGER:PT0S"};
    // The position is kept between searches, so a wanted line that comes before the previous match
    // is not found.
    std::size_t at = 0;
    for (const std::string& want : expected) {
      while (at < lines.size() && lines[at] != want) ++at;
      EXPECT_LT(at, lines.size()) << want << " in order, in\n" << *text;
    }
  }
  EXPECT_FALSE(weekly_training_calendar(0, 1080, now, now)) << "no weekday chosen";
}

}  // namespace
}  // namespace korvana::records
