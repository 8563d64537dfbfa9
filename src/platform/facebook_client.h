#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvana::platform {

// Text fields of a graph request, in the order they were added.
using GraphFields = std::vector<std::pair<std::string, std::string>>;

// The sign-in status of the social client: none asked for yet, one under way, allowed, refused,
// or failed.
enum class SignInStatus { Idle, Pending, Authorised, Denied, Failed };

// The status as a client words it: "IDLE", "ASKING", "AUTHORISED", "DENIED", "FAILED".
std::string_view sign_in_status_name(SignInStatus status);

// The sign-in status and the words of the client's status text, which the debug log shows.
struct SignIn {
  SignInStatus status = SignInStatus::Idle;
  std::string text;
};

class FacebookClient {
 public:
  virtual ~FacebookClient() = default;
  virtual void init() = 0;
  virtual SignIn status() = 0;
  // Starts a sign-in asking for these permissions; returns at once, the outcome shows in status().
  virtual void login(const std::vector<std::string>& permissions) = 0;
  // Sends a graph request, asking for no answer.
  virtual void graph(std::string_view path, std::string_view method, const GraphFields& fields) = 0;
};

}  // namespace korvana::platform
