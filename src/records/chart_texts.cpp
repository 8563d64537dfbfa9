#include "records/chart_texts.h"

#include "core/number_text.h"
#include "text/translate.h"

namespace korvana::records {

std::string days_summary(const chart::Spread& days) {
  if (days.count == 0) return {};
  const std::string count = std::to_string(days.count);
  const std::string least = core::whole_number_text(days.least);
  const std::string most = core::whole_number_text(days.most);
  if (days.count == 1) {
    return text::fill(text::tr_n("Last training day: %d rep.", "Last training day: %d reps.", days.most), {most});
  }
  if (days.least == days.most) {
    // TRANSLATORS: the history chart for screen readers: every one of the days had %2$s reps.
    return text::fill(text::tr_n("Last %1$d training day: %2$s reps a day.", "Last %1$d training days: %2$s reps a day.",
                                 days.count),
                      {count, most});
  }
  // TRANSLATORS: the history chart for screen readers: the fewest and the most reps of one day.
  return text::fill(text::tr_n("Last %1$d training day: %2$s to %3$s reps a day.",
                               "Last %1$d training days: %2$s to %3$s reps a day.", days.count),
                    {count, least, most});
}

std::string weeks_summary(const chart::Spread& weeks, int training_days) {
  const std::string count = std::to_string(training_days);
  const std::string least = core::whole_number_text(weeks.least);
  const std::string most = core::whole_number_text(weeks.most);
  if (weeks.count == 0) return std::string(text::tr("Last 12 months: no training days."));
  if (weeks.count == 1) {
    // TRANSLATORS: the history chart for screen readers: all the days fell in one week.
    return text::fill(text::tr_n("Last 12 months: %1$d training day, %2$s reps in one week.",
                                 "Last 12 months: %1$d training days, %2$s reps in one week.", training_days),
                      {count, most});
  }
  if (weeks.least == weeks.most) {
    // TRANSLATORS: the history chart for screen readers: every week with training had %2$s reps.
    return text::fill(text::tr_n("Last 12 months: %1$d training day, %2$s reps each week.",
                                 "Last 12 months: %1$d training days, %2$s reps each week.", training_days),
                      {count, most});
  }
  // TRANSLATORS: the history chart for screen readers: the fewest and the most reps of one week
  // with training.
  return text::fill(text::tr_n("Last 12 months: %1$d training day, %2$s to %3$s reps a week.",
                               "Last 12 months: %1$d training days, %2$s to %3$s reps a week.", training_days),
                    {count, least, most});
}

}  // namespace korvana::records
