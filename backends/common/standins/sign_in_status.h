#pragma once
// The sign-in status of a stand-in social client: Idle until a sign-in is asked for, Pending
// while the prompt is open, then Authorised or Denied. A sign-in asked for while the prompt is
// open or once authorised changes nothing; one asked for after a refusal prompts again.

#include <string>

#include "platform/facebook_client.h"

namespace korvana::common {

class SignInStatus {
 public:
  // Whether the prompt is to be opened now; if so, the status becomes Pending.
  bool ask();
  // The user's answer to the prompt.
  void answer(bool allowed) {
    status_ = allowed ? platform::SignInStatus::Authorised : platform::SignInStatus::Denied;
  }
  platform::SignIn sign_in() const {
    return {status_, std::string(platform::sign_in_status_name(status_))};
  }

 private:
  platform::SignInStatus status_ = platform::SignInStatus::Idle;
};

}  // namespace korvana::common
