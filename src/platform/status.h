#pragma once
// The outcome of an operation that can fail, with its reason in words: a storage operation
// (errno is translated in one place, Status::from_errno), a transfer or a sync that failed
// (Other, the sentence the user is shown), a password store, a backup read.

#include <string>
#include <string_view>

namespace korvana::platform {

class [[nodiscard]] Status {
 public:
  // InUse: another copy of the app holds the storage (the web: another tab), so this one
  // does not write. Invalid: what was read is not what it must be (a backup refused).
  // TooLarge: an answer passed the size its reader takes (the transport stopped reading it).
  enum class Code { Ok, NotFound, NoSpace, IoError, ReadOnly, PermissionDenied, InUse, Invalid, TooLarge, Other };

  Status() = default;
  Status(Code code, std::string message) : code_(code), message_(std::move(message)) {}
  static Status ok() { return {}; }
  // `what` names the operation and the path: "rename /a/b.tmp".
  static Status from_errno(int err, std::string_view what);

  bool is_ok() const { return code_ == Code::Ok; }
  Code code() const { return code_; }
  const std::string& message() const { return message_; }

 private:
  Code code_ = Code::Ok;
  std::string message_;
};

}  // namespace korvana::platform

// Returns a failed Status from the enclosing function: `KORVANA_TRY(fs.sync_dir(dir));` stands for
// `if (Status s = fs.sync_dir(dir); !s.is_ok()) return s;`.
#define KORVANA_TRY(expression)                                                         \
  do {                                                                                  \
    if (::korvana::platform::Status korvana_try_ = (expression); !korvana_try_.is_ok()) { \
      return korvana_try_;                                                              \
    }                                                                                   \
  } while (false)
