#pragma once
// Sync on the web: the exchanges through the browser's fetch (shell/sync.js), the password in
// the page origin's own storage, and the folder's listings read with the browser's XML parser.

#include <functional>
#include <map>
#include <string>

#include "platform/http_client.h"
#include "platform/password_store.h"
#include "sync/multistatus.h"

namespace korvana::web {

// Asks sync's address rule before the page fetches anything.
class WebHttpClient final : public platform::HttpClient {
 public:
  using Post = std::function<void(std::function<void()>)>;
  // `post` runs a task on the app loop later (the refusal of an address that is never fetched).
  explicit WebHttpClient(Post post) : post_(std::move(post)) {}

  void send(platform::HttpRequest request, Done done) override;
  // The page's answer to exchange `id` (see kv_http in page.h), on the app loop: `failed` is
  // empty, or the page's name for why there is no answer.
  void answered(int id, long status, std::string etag, std::string body, const std::string& failed);

 private:
  struct Waiting {
    Done done;
    std::string host;  // for a failure's message
  };
  Post post_;
  int last_id_ = 0;
  std::map<int, Waiting> waiting_;
};

class WebPasswords final : public platform::PasswordStore {
 public:
  platform::Result<std::string> find(const platform::Account& account) override;
  platform::Status keep(const platform::Account& account, std::string_view password) override;
  platform::Status forget(const platform::Account& account) override;
  std::string notice() const override;
};

class WebMultistatusReader final : public sync::MultistatusReader {
 public:
  platform::Result<std::vector<sync::ListedEntry>> read(std::string_view xml) const override;
};

}  // namespace korvana::web
