#pragma once
// What the history chart shows, in a sentence for screen readers, in the language in force.

#include <string>

#include "records/chart.h"

namespace korvana::records {

// The 30-day view of `days`, the spread of the days shown: "Last 18 training days: 9 to 42 reps
// a day."; empty when no day has repetitions (the screen then says there is none).
std::string days_summary(const chart::Spread& days);

// The 12-month view of `weeks`, the spread of the weekly sums, with the `training_days` they
// hold: "Last 12 months: 40 training days, 90 to 420 reps a week."
std::string weeks_summary(const chart::Spread& weeks, int training_days);

}  // namespace korvana::records
