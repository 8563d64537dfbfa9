/*
 * Judges a server address that a backend has already parsed, and answers Ok or a refusal in the
 * user's language. The tests run in a fixed order and the first that fails picks the message, so
 * later tests may rely on earlier ones. Nothing is kept between calls.
 */
#include "sync/address_rule.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

#include "text/translate.h"

namespace korvana::sync {
namespace {

using platform::Status;

Status refused(std::string message) { return {Status::Code::Other, std::move(message)}; }

std::string lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes from 0x80.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::string plain_host(std::string_view host) {
  std::string out = lower(host);
  // "[::1]" has five characters, so the middle three, "::1", remain; inet_pton() does not accept
  // the brackets.
  if (out.size() > 2 && out.front() == '[' && out.back() == ']') out = out.substr(1, out.size() - 2);
  return out;
}

bool is_loopback_host(std::string_view host) {
  const std::string name = lower(host);
  if (name == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, name.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

Status check_address(std::string_view url, const std::optional<AddressParts>& parts) {
  if (url.find(' ') != std::string_view::npos) {
    return refused(std::string(text::tr("The server address has a space in it.")));
  }
  const bool has_control =
      std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  // Past this test `parts` holds a value, which the dereferences below need.
  if (has_control || !parts) {
    return refused(std::string(text::tr("The server address is not a web address (it starts with https://).")));
  }
  const std::string scheme = lower(parts->scheme);
  if (scheme != "http" && scheme != "https") {
    return refused(std::string(text::tr("The server address must start with https://.")));
  }
  const std::string host = plain_host(parts->host);
  if (host.empty()) return refused(std::string(text::tr("The server address has no server name.")));
  if (parts->has_user) {
    return refused(std::string(text::tr("Give the user name apart, not inside the server address.")));
  }
  if (scheme == "http" && !is_loopback_host(host)) {
    // TRANSLATORS: %s is the server's name from the address the user gave.
    return refused(text::fill(text::tr("Use https:// for %s: plain http is only for a server on this computer."),
                              {host}));
  }
  return Status::ok();
}

}  // namespace korvana::sync
