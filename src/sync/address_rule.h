#pragma once
// Which server addresses sync may talk to, decided once for every backend: https anywhere, plain
// http only to this machine's loopback (localhost, 127.0.0.0/8, ::1), no other scheme, no user
// name inside the address, no space or control character. Each backend parses the address with
// its own well-kept parser (libcurl's, the browser's URL) and asks this rule before it sends.

#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace korvana::sync {

// What a URL parser found in an absolute address.
struct AddressParts {
  std::string scheme;  // as written; compared without regard to case
  std::string host;    // a name or an address, with or without IPv6 brackets
  bool has_user = false;
};

// Ok, or why the address is refused in plain words (the language in force). `parts`: what the
// parser found in `url`; nothing when it found no absolute address there.
platform::Status check_address(std::string_view url, const std::optional<AddressParts>& parts);

// The host as the rule compares it: lower case, without brackets.
std::string plain_host(std::string_view host);

// Whether `host` (a name or an address without brackets) is this machine's loopback.
bool is_loopback_host(std::string_view host);

}  // namespace korvana::sync
