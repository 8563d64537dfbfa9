#pragma once
// `korvana --calendar FILE`: the next training day of the data folder's save file (on chosen
// reminder days, their weekly event) as an iCalendar file, the same file Add to Calendar opens
// in the app.

#include <ostream>
#include <string>

namespace korvana::desktop {

// Writes the file and returns 0; with no next training day, says so on `err`, writes nothing
// and returns 1; a file that cannot be written is reported on `err` and gives 2.
int export_calendar(const std::string& data_dir, const std::string& file, std::ostream& err);

}  // namespace korvana::desktop
