#pragma once
// The JSON backup of a save document, and reading one back.
//
// {"format": "korvana-backup", "version": 1, "exported": "<local ISO 8601 time>",
//  "days": [{"key": 0, "date": "1/2/2025", "iso_date": "2025-02-01", "reps": 10}, ...],
//  "save": {"<section>": {"<key>": <value>, ...}, ...}}
//
// "save" holds every key of the document in file order: numbers as JSON numbers (NaN and the
// infinities as the strings "nan", "inf", "-inf"), texts as strings, so a restore gives back the
// same values. "days" repeats the day records for readers of the file; a restore checks that it
// agrees with "save". The format in full: docs/backup.md.

#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/date_time.h"
#include "storage/ini_document.h"

namespace korvana::backup {

inline constexpr std::string_view kFormatId = "korvana-backup";
inline constexpr int kFormatVersion = 1;

// `exported`: the local time of the export, "2025-02-01T10:00:00".
std::string export_json(const storage::IniDocument& doc, std::string_view exported);

// Reads a whole backup and checks every part of it (format id, version, each value's type, a
// key that appears twice, the days) and the save it holds (check_save): the save document, or
// Code::Invalid with why the backup is refused, in a sentence. `exported_at`, when given, gets
// the time of the export (nothing when "exported" is missing or no local time).
platform::Result<storage::IniDocument> read_json_backup(
    std::string_view text, std::optional<platform::DateTime>* exported_at = nullptr);

}  // namespace korvana::backup
