#include "backup/csv_export.h"

#include "backup/day_records.h"

namespace korvana::backup {
namespace {

// A field in double quotes, its quotes doubled, when it holds a comma, a quote or a line break.
void append_field(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string export_csv(const storage::IniDocument& doc) {
  std::string out = "day,date,iso_date,reps\r\n";
  for (const DayRecord& r : day_records(doc)) {
    out += std::to_string(r.key);
    out += ',';
    append_field(out, r.date.value_or(""));
    out += ',';
    out += r.date ? iso_date(*r.date).value_or("") : "";
    out += ',';
    out += storage::format_number(r.reps);
    out += "\r\n";
  }
  return out;
}

}  // namespace korvana::backup
