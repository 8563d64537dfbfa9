#pragma once
// The process's real file system, on POSIX calls.

#include "platform/file_system.h"

namespace korvana::storage {

// One for the process; every call retries on EINTR.
platform::FileSystem& posix_file_system();

}  // namespace korvana::storage
