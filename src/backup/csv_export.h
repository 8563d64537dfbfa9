#pragma once
// The day records as CSV (RFC 4180) for spreadsheets: "day,date,iso_date,reps", a line per
// record in key order, CRLF line ends. Not a backup: it holds nothing but the days.

#include <string>

#include "storage/ini_document.h"

namespace korvana::backup {

std::string export_csv(const storage::IniDocument& doc);

}  // namespace korvana::backup
