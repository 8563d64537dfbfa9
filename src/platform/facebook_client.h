#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvana::platform {

// Text fields of a graph request, in the order they were added.
using GraphFields = std::vector<std::pair<std::string, std::string>>;

// The sign-in status, as the app reads the client's status text.
enum class SignInStatus { Authorised, Idle, Failed, Denied, Pending };

// "AUTHORISED", "IDLE", "FAILED" and "DENIED", matched exactly; any other text is a sign-in
// still under way.
SignInStatus sign_in_status_from(std::string_view text);

class FacebookClient {
 public:
  virtual ~FacebookClient() = default;
  virtual void init() = 0;
  // The sign-in status: "AUTHORISED", "IDLE", "FAILED", "DENIED" or another text.
  virtual std::string status() = 0;
  // Starts a sign-in asking for these permissions; returns at once, the outcome shows in status().
  virtual void login(const std::vector<std::string>& permissions) = 0;
  // Sends a graph request, asking for no answer.
  virtual void graph(std::string_view path, std::string_view method, const GraphFields& fields) = 0;
};

}  // namespace korvana::platform
