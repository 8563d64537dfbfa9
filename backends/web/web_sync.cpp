#include "web/web_sync.h"

#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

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
  if (text == nullptr) return std::nullopt;
  std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  return std::string(owned.get());
}

// The page's reasons (shell/sync.js, FAILED) in the words the desktop uses for them.
Status failed_exchange(int failed, const std::string& host) {
  switch (failed) {
    case 2: return failure(std::string(text::tr("The server does not allow this page to connect.")));
    case 3: return failure(text::fill(text::tr("The server did not answer in time (%s)."), {host}));
    case 4: return {Status::Code::TooLarge, text::fill(text::tr("The server's answer is larger than %d MiB."), {"16"})};
    case 5: return failure(std::string(text::tr("The server sent the request elsewhere; use the folder's own address.")));
    case 6: return failure(std::string(text::tr("The server address must start with https:// (plain http only to this device).")));
    default: return failure(text::fill(text::tr("The server cannot be reached (%s)."), {host}));
  }
}

// "https://dav.example.org/remote/" gives "dav.example.org".
std::string host_of(const std::string& url) {
  const std::size_t start = url.find("://");
  if (start == std::string::npos) return url;
  const std::size_t end = url.find_first_of("/?#", start + 3);
  return url.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
}

std::string account_key(const platform::Account& a) { return a.server + " " + a.user; }

}  // namespace

void WebHttpClient::send(platform::HttpRequest request, Done done) {
  const int id = ++last_id_;
  nlohmann::json headers = nlohmann::json::array();
  for (const platform::HttpHeader& h : request.headers) headers.push_back({h.name, h.value});
  const nlohmann::json request_json{{"method", request.method}, {"url", request.url},
                            {"headers", headers},       {"body", request.body},
                            {"user", request.user},     {"password", request.password}};
  const std::string text = request_json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  waiting_[id] = {std::move(done), host_of(request.url)};
  kv_http(id, text.data(), length(text));
}

void WebHttpClient::answered(int id, long status, std::string etag, std::string body, int failed) {
  const auto it = waiting_.find(id);
  if (it == waiting_.end()) return;
  Waiting waiting = std::move(it->second);
  waiting_.erase(it);
  if (failed != 0) return waiting.done(failed_exchange(failed, waiting.host));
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
  if (kv_password_keep(key.data(), length(key), password.data(), length(password)) != 0) return {};
  return failure(std::string(text::tr("This browser does not let the page keep the password.")));
}

Status WebPasswords::forget(const platform::Account& account) {
  const std::string key = account_key(account);
  kv_password_forget(key.data(), length(key));
  return {};
}

std::string WebPasswords::notice() const {
  return std::string(text::tr("The password is kept in this browser's storage for this page."));
}

Result<std::vector<sync::ListedEntry>> WebMultistatusReader::read(std::string_view xml) const {
  const std::optional<std::string> json = taken(kv_multistatus(xml.data(), length(xml)));
  const nlohmann::json entries = nlohmann::json::parse(json.value_or("null"), nullptr, false);
  if (!entries.is_array()) return failure(std::string(text::tr("The folder's listing is not a WebDAV answer.")));
  std::vector<sync::ListedEntry> out;
  for (const nlohmann::json& e : entries) {
    sync::ListedEntry entry{e.value("href", ""), e.value("etag", ""), e.value("collection", false), {}};
    if (const auto length = e.find("length"); length != e.end() && length->is_number_unsigned()) {
      entry.length = length->get<std::uint64_t>();
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace korvana::web
