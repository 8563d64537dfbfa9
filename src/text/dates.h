#pragma once
// Dates as the language in force writes them in short numeric form: 5/3/2024 in English,
// 5.3.2024 in German, 05/03/2024 in French.

#include <optional>
#include <string>
#include <string_view>

namespace korvana::text {

// Day, month and full year in the pattern of the language in force: "d" and "M" are the day
// and month, "dd" and "MM" the same with a leading zero, "yyyy" the year.
std::string short_date(int day, int month, int year);

struct DayMonthYear {
  int day, month, year;
};

// The date of a text exactly as the save file writes one ("5/3/2024": day/month/year, without
// leading zeros); nothing for any other text, "05/03/2024" included.
std::optional<DayMonthYear> stored_date(std::string_view stored);

// A date as the save file keeps it ("5/3/2024": day/month/year) in the language in force; a
// text that is no such date is shown as it is stored.
std::string shown_date(std::string_view stored);

}  // namespace korvana::text
