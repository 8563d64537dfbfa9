/*
 * Turns an errno value into a Status whose code callers can branch on and whose message still
 * carries the system's own wording.
 */
#include "platform/status.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace korvana::platform {

Status Status::from_errno(int err, std::string_view what) {
  Code code = Code::Other;
  switch (err) {
    case ENOSPC: code = Code::NoSpace; break;
    case EIO: code = Code::IoError; break;
    case EROFS: code = Code::ReadOnly; break;
    case EACCES:
    case EPERM: code = Code::PermissionDenied; break;
    case ENOENT: code = Code::NotFound; break;
    // An unlisted value, 0 included, stays Code::Other, so call this only after a failure.
    default: break;
  }
  // generic_category().message() is the thread-safe spelling of strerror().
  std::string message(what);
  message += ": ";
  message += std::generic_category().message(err);
  return {code, std::move(message)};
}

}  // namespace korvana::platform
