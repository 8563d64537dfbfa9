#pragma once
// What a restore shows before it asks: how many training days, the newest one's date, the level.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/ini_document.h"

namespace korvana::backup {

struct Preview {
  std::size_t days = 0;
  std::optional<std::string> newest_date;  // the newest day's date text; nothing without days
  int level = 1;                           // of the progress code; 1 without one
};

Preview preview_of(const platform::IniDocument& doc);

}  // namespace korvana::backup
