#pragma once
// Which server addresses sync may talk to: https anywhere, plain http only to this machine's
// loopback (localhost, 127.0.0.0/8, ::1), and no other scheme.

#include <string>
#include <string_view>

#include "platform/status.h"

namespace korvana::common {

struct ServerAddress {
  platform::Status status;  // ok, or why the address is refused, in plain words
  std::string host;         // as written, lower case, without brackets
  bool https = false;
};

// Parses `url` with libcurl's URL parser; sends nothing.
ServerAddress check_server_address(std::string_view url);

// Whether `host` (a name or an address without brackets) is this machine's loopback.
bool is_loopback_host(std::string_view host);

}  // namespace korvana::common
