/*
 * Parses an address with libcurl, passes the scheme, host and user it finds to sync's address
 * rule, and returns the verdict with the host and an https flag.
 */
#include "common/native/server_address.h"

#include <curl/curl.h>

#include <memory>

namespace korvana::common {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct PartDeleter {
  void operator()(char* p) const { curl_free(p); }
};
using Part = std::unique_ptr<char, PartDeleter>;

Part part_of(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK) return nullptr;
  return Part(text);
}

// What libcurl's URL parser finds in `url`; nothing when it finds no absolute address.
std::optional<sync::AddressParts> parts_of(std::string_view url) {
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  // The copy gives libcurl the closing zero that a string_view may lack. CURLU_NON_SUPPORT_SCHEME
  // lets through schemes this libcurl cannot transfer, so sync's rule judges them instead of the
  // parser.
  const std::string text(url);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  const Part scheme = part_of(parsed.get(), CURLUPART_SCHEME);
  const Part host = part_of(parsed.get(), CURLUPART_HOST);
  return sync::AddressParts{scheme ? scheme.get() : "", host ? host.get() : "",
                            part_of(parsed.get(), CURLUPART_USER) != nullptr};
}

}  // namespace

ServerAddress check_server_address(std::string_view url) {
  ServerAddress out;
  const std::optional<sync::AddressParts> parts = parts_of(url);
  // The rule is asked even when parsing failed; host and https then keep their defaults.
  out.status = sync::check_address(url, parts);
  if (parts) {
    out.host = sync::plain_host(parts->host);
    out.https = curl_strequal(parts->scheme.c_str(), "https") != 0;
  }
  return out;
}

}  // namespace korvana::common
