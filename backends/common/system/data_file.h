#pragma once
// Small text files of the data folder (the reminder schedule, the outbox, the calendar file), read whole and
// replaced atomically: a temporary file beside it, flushed, renamed over the old one.

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace korvana::common {

// The file's contents: empty when there is none; nothing when it exists but cannot be used
// (unreadable, or too large to hold whole), in which case it must not be replaced.
std::optional<std::string> read_data_file(platform::FileSystem& fs, const std::string& path);

// Replaces the file by `contents`, creating its folder if needed. On failure the old file is
// left as it was.
platform::Status replace_data_file(platform::FileSystem& fs, const std::string& path,
                                   std::string_view contents);

}  // namespace korvana::common
