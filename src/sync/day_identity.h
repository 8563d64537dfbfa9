#pragma once
// The id of a day from before sync, worked out from its record so that the same history on two
// devices gives the same ids, and where such a day sorts among the others.

#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace korvana::sync {

// "<date text>#<place>#<reps>": the day's place among the days of its date (0 for the first of
// that date, in record-key order) and its repetitions in the shortest exact form.
std::string legacy_day_id(std::string_view date_text, int place, double reps);

// The place of a legacy_day_id(); nothing for any other id.
std::optional<int> legacy_place(std::string_view id);

// The start of the day named by a date text ("5/3/2024"), in local time; nothing for a text
// that names no calendar date.
std::optional<platform::DateTime> start_of_date(std::string_view date_text);

}  // namespace korvana::sync
