#pragma once
// The day records of a save document as one list, in key order: what a backup's "days" and the
// spreadsheet export show.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/ini_document.h"

namespace korvana::backup {

struct DayRecord {
  unsigned long long key = 0;       // the training days completed before this one
  std::optional<std::string> date;  // the date text as stored; nothing when missing
  double reps = 0;                  // as the app reads it: 0 when missing or no number
  bool operator==(const DayRecord&) const = default;
};

// The key of a day record as text: decimal digits, no sign, no leading zero, at most 2^53.
std::optional<unsigned long long> parse_day_key(std::string_view text);

// Every key of the "Date" and "Dailytotal" sections that is a day key, once, in key order.
std::vector<DayRecord> day_records(const storage::IniDocument& doc);

// "2025-02-01" for the date text "1/2/2025" (day/month/year); nothing when the text names no
// calendar date.
std::optional<std::string> iso_date(std::string_view date_text);

}  // namespace korvana::backup
