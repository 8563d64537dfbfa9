// The history chart's sentence for screen readers, in English: the words for none, one, equal
// and differing days or weeks.

#include "records/chart_texts.h"

#include <gtest/gtest.h>

namespace korvana::records {
namespace {

TEST(ChartTexts, TheSentenceFitsWhatTheViewHolds) {
  struct Case {
    chart::Spread spread;
    int training_days;  // -1: the 30-day view
    const char* said;
  };
  const Case cases[] = {
      {{0, 0, 0}, -1, ""},
      {{1, 42, 42}, -1, "Last training day: 42 reps."},
      {{3, 20, 20}, -1, "Last 3 training days: 20 reps a day."},
      {{18, 9, 42}, -1, "Last 18 training days: 9 to 42 reps a day."},
      {{0, 0, 0}, 0, "Last 12 months: no training days."},
      {{1, 60, 60}, 2, "Last 12 months: 2 training days, 60 reps in one week."},
      {{4, 90, 90}, 4, "Last 12 months: 4 training days, 90 reps each week."},
      {{30, 42, 420}, 40, "Last 12 months: 40 training days, 42 to 420 reps a week."},
  };
  for (const Case& c : cases) {
    const std::string said =
        c.training_days < 0 ? days_summary(c.spread) : weeks_summary(c.spread, c.training_days);
    EXPECT_EQ(said, c.said);
  }
}

}  // namespace
}  // namespace korvana::records
