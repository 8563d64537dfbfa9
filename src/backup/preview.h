#pragma once
// What a restore shows before it asks: how many training days, the newest one's date, the level.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "storage/ini_document.h"

namespace korvana::backup {

struct Preview {
  std::size_t days = 0;
  std::optional<std::string> newest_date;  // the newest day's date text; nothing without days
  int level = 1;                           // of the progress code; 1 without one
};

Preview preview_of(const storage::IniDocument& doc);

// "1 training day", "3 training days".
std::string days_text(std::size_t days);

// What a restore shows of the file before it asks: "FILE: 3 training days, the newest on
// 1/2/2025, level 2."
std::string preview_text(const Preview& p, std::string_view file);

// The restore's question: "Replace the N training days here with the M from FILE?"
std::string replace_question(std::size_t days_here, const Preview& p, std::string_view file);

// The question on a device that syncs, where a restore adds to the history instead: "Add the M
// training days from FILE to the history here and on your other devices?"
std::string merge_question(const Preview& p, std::string_view file);

}  // namespace korvana::backup
