#pragma once
// A training day outlives the app: each finished set is kept in the save file with the day's
// date, so that a start on the same local date goes on with the next set. A day begun on another
// date is dropped (the repetitions of its finished sets stay in "Total").

#include "platform/date_time.h"
#include "save/save_file.h"

namespace korvana::training {

struct DayUnderWay {
  int set = 1;   // the set that comes next, 1 to 3
  int done = 0;  // the repetitions of the sets before it
};

// Today's day as the file holds it. A day begun on another date, none at all, or one the file
// holds damaged (a date text that is not today's, a set other than 1, 2 or 3, repetitions that
// are not a whole number from 0 to 1,000,000) reads as a day not begun: set 1, none done.
DayUnderWay read_day_under_way(const save::SaveFile& file, platform::DateTime now);

// Keeps `day` as the state of today's day; set 1 with none done once the day is over.
void write_day_under_way(save::SaveFile& file, platform::DateTime now, const DayUnderWay& day);

}  // namespace korvana::training
