#pragma once
// The bookkeeping of a finished training day: count it, store its record (date and
// repetitions), move the next training day to tomorrow and schedule the reminders the user chose
// (by default one for the day after tomorrow).

#include <string_view>

#include "core/context.h"

namespace korvana::training {

// The date text of a day whose date the clock cannot give.
inline constexpr std::string_view kUnknownDate = "Unknown";

// Records a day of `repetitions`. Runs within one open of the save file, then schedules the
// reminder. Leaves in `days_done`
// the days completed before this one (the key of its record) and in `next_training_day` tomorrow.
//
// A record is never overwritten: when "Day" names no free record key (a negative, fractional,
// NaN or huge count, or a record already stored under it, as only a damaged file can hold),
// the day goes under the lowest key from "0" up that holds no record, and "Day" becomes the
// count after it. When the clock gives no date, the record's date text is "Unknown", and the
// next training day and the reminder, which have no time to name, are left out.
void complete_training_day(const core::Platform& platform, core::Globals& globals,
                           int repetitions);

}  // namespace korvana::training
