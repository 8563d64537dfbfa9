#include "common/script/printed_values.h"

#include "storage/ini_document.h"
#include "storage/quoted_text.h"

namespace korvana::common {

std::string quoted(std::string_view text) {
  std::string out;
  storage::append_quoted(out, text, storage::ControlEscape::Unicode);
  return out;
}

// The save file's number form, with -0 printed as 0.
std::string number(double value) { return value == 0 ? "0" : storage::format_number(value); }

}  // namespace korvana::common
