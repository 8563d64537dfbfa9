#pragma once
// Where the password of a sync link is kept, apart from the save file, exports, transcripts and
// logs: the system's secret store when one answers, else a file only its owner may read.

#include <string>
#include <string_view>

#include "platform/result.h"

namespace korvana::platform {

// The server folder and the user name a password belongs to.
struct Account {
  std::string server;
  std::string user;
};

class PasswordStore {
 public:
  virtual ~PasswordStore() = default;
  // The kept password; Code::NotFound when none is kept for the account.
  virtual Result<std::string> find(const Account& account) = 0;
  virtual Status keep(const Account& account, std::string_view password) = 0;
  // Ok also when nothing was kept.
  virtual Status forget(const Account& account) = 0;
  // Empty when the password goes to the system's secret store; else one sentence that says
  // where it goes instead, shown where the password is asked for.
  virtual std::string notice() const = 0;
};

}  // namespace korvana::platform
