/*
 * Joins two password stores into one: the Secret Service, if it answered at opening, and a file in
 * the config folder. The choice is made once, in the constructor. Lookups fall back to the file, a
 * new password goes to one store, and removal goes to both.
 */
#include "common/native/system_passwords.h"

#include <optional>

#include "common/native/password_file.h"
#include "common/native/secret_service_store.h"

namespace korvana::common {
namespace {

using platform::Account;
using platform::Result;
using platform::Status;

// Keeps in the Secret Service when there is one, and then removes any copy the file still
// holds from a time without one; finds in either.
class SystemPasswords final : public platform::PasswordStore {
 public:
  SystemPasswords(bool secret_service, platform::FileSystem& fs, std::string file)
      : file_(fs, std::move(file)) {
    if (secret_service) service_.emplace();
  }

  Result<std::string> find(const Account& account) override {
    if (service_) {
      Result<std::string> found = service_->find(account);
      // A failed lookup and a missing password are treated alike: either way the file is asked.
      if (found) return found;
    }
    return file_.find(account);
  }
  Status keep(const Account& account, std::string_view password) override {
    if (!service_) return file_.keep(account, password);
    Status kept = service_->keep(account, password);
    // The file's copy may go only once the service has the password, or a failed keep would cost
    // the old one.
    if (kept.is_ok()) (void)file_.forget(account);
    return kept;
  }
  Status forget(const Account& account) override {
    // The status is held back until the service is asked too, since find() would still turn up a
    // copy left in either.
    Status from_file = file_.forget(account);
    if (service_) KORVANA_TRY(service_->forget(account));
    return from_file;
  }
  std::string notice() const override { return service_ ? std::string() : file_.notice(); }

 private:
  std::optional<SecretServiceStore> service_;
  PasswordFile file_;
};

}  // namespace

std::unique_ptr<platform::PasswordStore> open_system_passwords(platform::FileSystem& fs, const std::string& config_dir) {
  return std::make_unique<SystemPasswords>(SecretServiceStore::answers(), fs,
                                           config_dir + "/sync-passwords.json");
}

}  // namespace korvana::common
