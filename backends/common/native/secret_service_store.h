#pragma once
// Sync passwords in the desktop's Secret Service (libsecret), under the schema
// app.korvana.SyncPassword with the attributes server and user.

#include <string>

#include "platform/password_store.h"

namespace korvana::common {

class SecretServiceStore final : public platform::PasswordStore {
 public:
  // Whether a Secret Service answers on the session bus. Without a session bus it is not asked
  // at all (libsecret would try to start one).
  static bool answers();

  platform::Result<std::string> find(const platform::Account& account) override;
  platform::Status keep(const platform::Account& account, std::string_view password) override;
  platform::Status forget(const platform::Account& account) override;
  std::string notice() const override { return {}; }
};

}  // namespace korvana::common
