#pragma once
// A text written in double quotes with backslash escapes, so that any bytes read back unchanged:
// the save file's texts and the transcript's share one encoder and differ only in how they write
// a control byte.

#include <string>
#include <string_view>

namespace korvana::storage {

enum class ControlEscape {
  Hex,      // \xHH, upper-case digits: the save file
  Unicode,  // \u00xx, lower-case digits: JSON, as the transcript and the outbox print
};

// Appends `text` quoted: \" \\ \r \n \t, other bytes below 0x20 and 0x7F in `style`; every
// other byte, UTF-8 included, as it stands.
void append_quoted(std::string& out, std::string_view text, ControlEscape style);

}  // namespace korvana::storage
