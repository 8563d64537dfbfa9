#pragma once
// A server address parsed with libcurl's URL parser and judged by sync's address rule
// (sync/address_rule.h).

#include <string>
#include <string_view>

#include "platform/status.h"
#include "sync/address_rule.h"

namespace korvana::common {

struct ServerAddress {
  platform::Status status;  // ok, or why the address is refused, in plain words
  std::string host;         // as written, lower case, without brackets
  bool https = false;
};

// Parses `url` with libcurl's URL parser; sends nothing.
ServerAddress check_server_address(std::string_view url);

}  // namespace korvana::common
