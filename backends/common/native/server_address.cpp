/*
 * Decides from the text of a URL whether it may be used, without resolving names.
 * check_server_address lets libcurl split the URL, then tests scheme, host and user name in turn,
 * and the first test that fails sets the status. Plain http depends on is_loopback_host, which
 * expects the host without the brackets of an IPv6 address.
 */
#include "common/native/server_address.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "text/translate.h"

namespace korvana::common {
namespace {

using platform::Status;

Status refused(std::string_view message) { return {Status::Code::Other, std::string(message)}; }

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct PartDeleter {
  void operator()(char* p) const { curl_free(p); }
};
using Part = std::unique_ptr<char, PartDeleter>;

// Null when the URL lacks the part. The text is allocated by libcurl, so the pointer frees it with
// curl_free.
Part part_of(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return nullptr;
  return Part(text);
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool is_loopback_host(std::string_view host) {
  const std::string name = lower(std::string(host));
  if (name == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  return inet_pton(AF_INET6, name.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

ServerAddress check_server_address(std::string_view url) {
  ServerAddress out;
  // Ruling out control characters also rules out zero bytes, so c_str() below hands over the whole
  // address.
  const bool has_control = std::any_of(url.begin(), url.end(), [](unsigned char c) {
    return c < 0x20 || c == 0x7f || c == ' ';
  });
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  const std::string text(url);
  // The flag lets schemes libcurl does not support through the parser, so that the scheme test
  // below can refuse them with its own message. An address with no scheme, such as example.org,
  // fails here.
  if (has_control || !parsed ||
      curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    out.status = refused(text::tr("The server address is not a web address (it starts with https://)."));
    return out;
  }
  const Part scheme = part_of(parsed.get(), CURLUPART_SCHEME);
  const Part host = part_of(parsed.get(), CURLUPART_HOST);
  const std::string s = scheme ? lower(scheme.get()) : "";
  if (s != "http" && s != "https") {
    out.status = refused(text::tr("The server address must start with https://."));
    return out;
  }
  if (!host || !*host.get()) {
    out.status = refused(text::tr("The server address has no server name."));
    return out;
  }
  if (part_of(parsed.get(), CURLUPART_USER)) {
    out.status = refused(text::tr("Give the user name apart, not inside the server address."));
    return out;
  }
  out.host = lower(host.get());
  // "[::1]" has 5 characters, and the 3 from position 1 give "::1", the form inet_pton reads.
  if (out.host.size() > 2 && out.host.front() == '[' && out.host.back() == ']') {
    out.host = out.host.substr(1, out.host.size() - 2);
  }
  out.https = s == "https";
  // host and https are already filled in when this refusal is made; the earlier ones leave both
  // unset.
  if (!out.https && !is_loopback_host(out.host)) {
    // TRANSLATORS: %s is the server's name from the address the user gave.
    out.status = refused(text::fill(text::tr("Use https:// for %s: plain http is only for a server on this computer."),
                                    {out.host}));
  }
  return out;
}

}  // namespace korvana::common
