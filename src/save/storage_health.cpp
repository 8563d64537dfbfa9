#include "save/storage_health.h"

#include "text/translate.h"

namespace korvana::save {

void StorageHealth::check() {
  bool failing = !store_.last_write().is_ok();
  if (failing) {
    const platform::DateTime now = clock_.now();
    if (!failing_) {
      last_try_ = now;  // the write that just failed was the first try
    } else if (retrying() && (now - last_try_ >= kRetrySeconds || now < last_try_)) {
      // A clock that went backwards starts the wait again rather than stopping the retries.
      last_try_ = now;
      store_.open();
      failing = !store_.close().is_ok();
    }
  }
  if (failing == failing_) return;
  failing_ = failing;
  if (listener_) listener_(*this);
}

bool StorageHealth::retrying() const {
  return failing_ && store_.last_write().code() != platform::Status::Code::InUse;
}

void StorageHealth::write_owed_now() {
  const platform::Status& last = store_.last_write();
  if (last.is_ok() || last.code() == platform::Status::Code::InUse) return;
  store_.open();
  // A write that fails again is not told: the app is going, and the retries with it.
  (void)store_.close();
}

std::string_view StorageHealth::reason() const {
  return failing_ ? plain_reason(store_.last_write()) : std::string_view{};
}

std::string_view plain_reason(const platform::Status& status) {
  using Code = platform::Status::Code;
  switch (status.code()) {
    case Code::Ok: return {};
    case Code::NoSpace: return text::N_("The storage is full.");
    case Code::ReadOnly: return text::N_("The storage is read-only.");
    case Code::PermissionDenied: return text::N_("Korvana is not allowed to store data here.");
    case Code::IoError: return text::N_("The storage reported an error.");
    case Code::InUse: return text::N_("Korvana is open in another tab;\r\nthis tab does not save.");
    case Code::NotFound:
    case Code::Invalid:
    case Code::TooLarge:
    case Code::Other: break;
  }
  return text::N_("The data folder cannot be written to.");
}

}  // namespace korvana::save
