/*
 * Guards the prompt, so that one request opens it and repeats do not until it is refused.
 */
#include "common/standins/sign_in_status.h"

namespace korvana::common {

bool SignInStatus::ask() {
  if (status_ == platform::SignInStatus::Pending || status_ == platform::SignInStatus::Authorised) {
    return false;
  }
  status_ = platform::SignInStatus::Pending;
  return true;
}

}  // namespace korvana::common
