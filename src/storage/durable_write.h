#pragma once
// Writing a whole file so that it is on the disk when the call returns.

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace korvana::storage {

// Creates or truncates `path`, writes `contents` and flushes them to the disk. On failure the
// partial file is removed; Code::NotFound means the folder is missing.
platform::Status write_file_synced(platform::FileSystem& fs, const std::string& path, std::string_view contents,
                                   platform::Access access = platform::Access::kShared);

// Puts `contents` at `path` atomically: written and flushed to "<path>.tmp", renamed over `path`,
// then the folder synced. A failure leaves `path` as it was, but for a failed folder sync, which
// comes after the rename: `path` then holds `contents`, which a power loss may still undo.
// `in_place`, when given, says whether `path` holds `contents` when the call returns. The new file
// has `access` from its first byte on.
platform::Status replace_file_atomically(platform::FileSystem& fs, const std::string& path, std::string_view contents,
                                         bool* in_place = nullptr, platform::Access access = platform::Access::kShared);

// The folder part of `path`: "." when it has none.
std::string folder_of(const std::string& path);

}  // namespace korvana::storage
