/*
 * Carries sync's work across to the page and back: arguments go out as pointer and length, and
 * texts come back as malloc'd strings that are copied and freed here. An exchange is split in two:
 * send() checks the address, files the callback under a new id and hands the page a JSON request,
 * and answered() later finds that callback by id and runs it. Password and listing calls get their
 * result at once. Malformed JSON from the page is treated like no answer, without a parse
 * exception.
 */
#include "web/web_sync.h"

#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/file_system.h"
#include "sync/address_rule.h"
#include "sync/transfer_failure_text.h"
#include "text/translate.h"
#include "web/page.h"

namespace korvana::web {
namespace {

using platform::Result;
using platform::Status;

int length(std::string_view s) { return static_cast<int>(s.size()); }

Status failure(std::string message) { return {Status::Code::Other, std::move(message)}; }

// A text the page made with malloc, taken over and freed; nothing for a null pointer.
std::optional<std::string> taken(char* text) {
  // Null stays distinct from an empty string, so a kept but empty password still counts as found.
  if (text == nullptr) return std::nullopt;
  // Owned before the copy is made, so the page's buffer is freed even if building the string
  // throws.
  std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  return std::string(owned.get());
}

// The page's names for why an exchange brought no answer (shell/sync.js, request()).
constexpr std::pair<std::string_view, platform::TransferFailure> kPageFailures[] = {
    {"unreachable", platform::TransferFailure::kUnreachable},
    {"cors", platform::TransferFailure::kCorsRefused},
    {"timeout", platform::TransferFailure::kTimedOut},
    {"too-large", platform::TransferFailure::kTooLarge},
    {"redirected", platform::TransferFailure::kRedirected},
};

// A name missing from kPageFailures stays kOther; the name itself still travels in the facts.
Status failed_exchange(const std::string& failed, const std::string& host) {
  platform::TransferFailure why = platform::TransferFailure::kOther;
  for (const auto& [name, failure] : kPageFailures) {
    if (name == failed) why = failure;
  }
  // The shift turns bytes into whole MiB: 67108864 >> 20 is 64.
  sync::FailureFacts facts{host, platform::kMaxReadBytes >> 20, {}, {}, failed};
  if (why == platform::TransferFailure::kCorsRefused) facts.origin = taken(kv_page_origin()).value_or("");
  return sync::transfer_failure(why, facts);
}

// What the browser's URL parser finds in `url`; nothing when it finds no absolute address.
std::optional<sync::AddressParts> parts_of(const std::string& url) {
  const nlohmann::json parts = nlohmann::json::parse(taken(kv_url_parts(url.data(), length(url))).value_or("null"),
                                                     nullptr, false);
  // With exceptions off, malformed text parses to a discarded value, which is no object, so it
  // ends here along with the "null" used for a null pointer.
  if (!parts.is_object()) return std::nullopt;
  return sync::AddressParts{parts.value("scheme", ""), parts.value("host", ""), parts.value("user", false)};
}

// "https://dav.example.org/remote/" gives "dav.example.org".
std::string host_of(const std::string& url) {
  const std::size_t start = url.find("://");
  if (start == std::string::npos) return url;
  // The search starts past "://", whose own slashes would otherwise end the host at once. In the
  // example start is 5 and end is 23, so 15 characters are taken from position 8. A port stays in
  // the result.
  const std::size_t end = url.find_first_of("/?#", start + 3);
  return url.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
}

// The page finds a password by this exact text, so changing its form would leave passwords kept
// earlier unfound.
std::string account_key(const platform::Account& a) { return a.server + " " + a.user; }

}  // namespace

void WebHttpClient::send(platform::HttpRequest request, Done done) {
  if (Status refused = sync::check_address(request.url, parts_of(request.url)); !refused.is_ok()) {
    // Posted rather than called here, so a refusal, like an answer, reaches the caller after
    // send() has returned.
    post_([done = std::move(done), refused = std::move(refused)] { done(refused); });
    return;
  }
  const int id = ++last_id_;
  nlohmann::json headers = nlohmann::json::array();
  // Each header becomes a two-element array, not an object member, which keeps the order and
  // repeated names.
  for (const platform::HttpHeader& h : request.headers) headers.push_back({h.name, h.value});
  const nlohmann::json request_json{{"method", request.method}, {"url", request.url},
                            {"headers", headers},       {"body", request.body},
                            {"user", request.user},     {"password", request.password}};
  // Bytes that are not valid UTF-8 become U+FFFD; the default handler would throw.
  const std::string text = request_json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Filed before the page is called, so the entry is there whenever the answer arrives.
  waiting_[id] = {std::move(done), host_of(request.url)};
  kv_http(id, text.data(), length(text));
}

void WebHttpClient::answered(int id, long status, std::string etag, std::string body, const std::string& failed) {
  const auto it = waiting_.find(id);
  // An unknown id, or a second answer to the same one, is ignored.
  if (it == waiting_.end()) return;
  Waiting waiting = std::move(it->second);
  // Erased before the callback runs, so the callback may send again and change the map freely.
  waiting_.erase(it);
  if (!failed.empty()) return waiting.done(failed_exchange(failed, waiting.host));
  Done done = std::move(waiting.done);
  done(platform::HttpResponse{status, std::move(etag), std::move(body)});
}

Result<std::string> WebPasswords::find(const platform::Account& account) {
  const std::string key = account_key(account);
  if (std::optional<std::string> kept = taken(kv_password_find(key.data(), length(key)))) return *kept;
  return Status(Status::Code::NotFound, std::string(text::tr("No password is kept for this folder.")));
}

Status WebPasswords::keep(const platform::Account& account, std::string_view password) {
  const std::string key = account_key(account);
  // Nonzero from the page means the password was kept.
  if (kv_password_keep(key.data(), length(key), password.data(), length(password)) != 0) return {};
  return failure(std::string(text::tr("This browser does not let the page keep the password.")));
}

Status WebPasswords::forget(const platform::Account& account) {
  const std::string key = account_key(account);
  // Succeeds whether or not a password was kept for the account.
  kv_password_forget(key.data(), length(key));
  return {};
}

std::string WebPasswords::notice() const {
  return std::string(text::tr("The password is kept in this browser's storage for this page."));
}

Result<std::vector<sync::ListedEntry>> WebMultistatusReader::read(std::string_view xml) const {
  const std::optional<std::string> json = taken(kv_multistatus(xml.data(), length(xml)));
  const nlohmann::json entries = nlohmann::json::parse(json.value_or("null"), nullptr, false);
  // An empty array passes and gives an empty listing; only a non-array is an error.
  if (!entries.is_array()) return failure(std::string(text::tr("The folder's listing is not a WebDAV answer.")));
  std::vector<sync::ListedEntry> out;
  for (const nlohmann::json& e : entries) {
    sync::ListedEntry entry{e.value("href", ""), e.value("etag", ""), e.value("collection", false), {}};
    // A length that is absent, negative, fractional or a string leaves the entry's length unset,
    // and the entry is still listed.
    if (const auto length = e.find("length"); length != e.end() && length->is_number_unsigned()) {
      entry.length = length->get<std::uint64_t>();
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace korvana::web
