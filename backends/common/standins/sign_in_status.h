#pragma once
// The sign-in status of a stand-in social client: "IDLE" until a sign-in is asked for, "ASKING"
// while the prompt is open (the app waits on any status it does not know), then "AUTHORISED" or
// "DENIED". A sign-in asked for while the prompt is open or once authorised changes nothing; one
// asked for after a refusal prompts again.

#include <string>

namespace korvana::common {

class SignInStatus {
 public:
  // Whether the prompt is to be opened now; if so, the status becomes "ASKING".
  bool ask();
  // The user's answer to the prompt.
  void answer(bool allowed) { status_ = allowed ? "AUTHORISED" : "DENIED"; }
  const std::string& text() const { return status_; }

 private:
  std::string status_ = "IDLE";
};

}  // namespace korvana::common
