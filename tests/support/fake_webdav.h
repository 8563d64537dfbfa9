#pragma once
// An in-memory WebDAV folder behind a platform::HttpClient, for sync's tests and benchmark. It
// behaves as the servers sync meets do:
// - Strict (SabreDAV): ETags from the content, in GET, PROPFIND and the PUT's answer; a stale
//   If-Match or If-None-Match: * on an existing file gets 412.
// - IgnoresPreconditions (nginx's dav module): ETags from the second of the last write and the
//   size, on GET only; every PUT overwrites.
// - WeakAfterWrite (Apache mod_dav_fs): ETags from size and microseconds, weak (W/) for a second
//   after a write; a weak tag in If-Match never matches; no ETag in the PUT's answer.
// Answers are not given at once: each request waits on the FakeLoop, the app loop of the test,
// and is handled against the folder as it is when its turn comes.

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/http_client.h"

namespace korvana::testing {

// The app loop: handlers posted to it and timers, run in order; time moves on to the next timer
// when nothing else is waiting.
class FakeLoop {
 public:
  double now = 1000;  // seconds

  void post(std::function<void()> f) { ready_.push_back(std::move(f)); }
  void after(double seconds, std::function<void()> f) {
    timers_.emplace(now + seconds, std::move(f));
  }
  // Runs until nothing is waiting; true unless it gave up after `limit` handlers.
  bool run(int limit = 100000) {
    for (int i = 0; i < limit; ++i) {
      if (!ready_.empty()) {
        auto f = std::move(ready_.front());
        ready_.pop_front();
        f();
      } else if (!timers_.empty()) {
        auto it = timers_.begin();
        now = std::max(now, it->first);
        auto f = std::move(it->second);
        timers_.erase(it);
        f();
      } else {
        return true;
      }
    }
    return false;
  }

 private:
  std::deque<std::function<void()>> ready_;
  std::multimap<double, std::function<void()>> timers_;
};

enum class DavKind { Strict, IgnoresPreconditions, WeakAfterWrite };

class FakeWebDav {
 public:
  static constexpr const char* kOrigin = "http://127.0.0.1:8080";
  static constexpr const char* kUser = "ann";
  static constexpr const char* kPassword = "secret";

  FakeWebDav(DavKind kind, const FakeLoop& loop) : kind_(kind), loop_(loop) { folders_.insert("/dav"); }

  // The user's folder, as a link names it.
  std::string user_folder() const { return std::string(kOrigin) + "/dav/"; }

  // Setup and inspection, by path ("/dav/Korvana/a.json"); not counted as requests.
  void put_file(const std::string& path, std::string body) { store(path, std::move(body)); }
  std::optional<std::string> file(const std::string& path) const {
    const auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second.body;
  }
  std::vector<std::string> file_names(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& [path, f] : files_) {
      if (path.starts_with(folder + "/")) names.push_back(path.substr(folder.size() + 1));
    }
    return names;
  }
  void remove_folder(const std::string& path) { folders_.erase(path); }

  // Every request as "METHOD path [If-Match: …] [If-None-Match: …]", in the order handled.
  std::vector<std::string> log;
  int puts() const { return puts_; }
  // Runs before the next request is handled (once), to change the folder under a sync.
  std::function<void(const platform::HttpRequest&)> before_next;

  platform::HttpResponse handle(const platform::HttpRequest& r) {
    if (before_next) std::exchange(before_next, nullptr)(r);
    const std::string path = path_of(r.url);
    std::string entry = r.method + " " + path;
    for (const char* h : {"If-Match", "If-None-Match"}) {
      if (auto v = header(r, h)) entry += std::string(" ") + h + ": " + *v;
    }
    log.push_back(entry);
    if (r.user != kUser || r.password != kPassword) return {401, "", "unauthorised"};
    const std::string p = trimmed(path);
    if (r.method == "PROPFIND") return propfind(p);
    if (r.method == "MKCOL") {
      if (folders_.contains(p) || files_.contains(p)) return {405, "", ""};
      if (!folders_.contains(parent(p))) return {409, "", ""};
      folders_.insert(p);
      return {201, "", ""};
    }
    if (r.method == "GET") {
      const auto it = files_.find(p);
      if (it == files_.end()) return {404, "", ""};
      return {200, etag(it->second), it->second.body};
    }
    if (r.method == "PUT") return put(p, r);
    return {405, "", ""};
  }

 private:
  struct File {
    std::string body;
    double written = 0;  // seconds
    long serial = 0;
  };

  static std::optional<std::string> header(const platform::HttpRequest& r, const char* name) {
    for (const auto& h : r.headers) {
      if (h.name == name) return h.value;
    }
    return std::nullopt;
  }
  static std::string path_of(const std::string& url) {
    const std::string origin = kOrigin;
    return url.starts_with(origin) ? url.substr(origin.size()) : url;
  }
  static std::string trimmed(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
  }
  static std::string parent(const std::string& p) { return p.substr(0, p.rfind('/')); }

  void store(const std::string& path, std::string body) {
    File& f = files_[path];
    f.body = std::move(body);
    f.written = loop_.now;
    f.serial = ++serial_;
  }

  std::string etag(const File& f) const {
    char tag[96];
    switch (kind_) {
      case DavKind::Strict:
        std::snprintf(tag, sizeof tag, "\"%zx\"", std::hash<std::string>{}(f.body));
        return tag;
      case DavKind::IgnoresPreconditions:
        std::snprintf(tag, sizeof tag, "\"%lx-%zx\"", static_cast<long>(f.written), f.body.size());
        return tag;
      case DavKind::WeakAfterWrite:
        std::snprintf(tag, sizeof tag, "%s\"%zx-%lx\"", loop_.now - f.written < 1 ? "W/" : "",
                      f.body.size(), f.serial);
        return tag;
    }
    return {};
  }

  platform::HttpResponse put(const std::string& p, const platform::HttpRequest& r) {
    if (!folders_.contains(parent(p))) return {409, "", ""};
    const auto it = files_.find(p);
    if (kind_ != DavKind::IgnoresPreconditions) {
      const auto match = header(r, "If-Match");
      if (match && (it == files_.end() || match->starts_with("W/") || *match != etag(it->second))) {
        return {412, "", ""};
      }
      if (header(r, "If-None-Match") == "*" && it != files_.end()) return {412, "", ""};
    }
    const bool existed = it != files_.end();
    store(p, r.body);
    ++puts_;
    return {existed ? 204 : 201, kind_ == DavKind::Strict ? etag(files_[p]) : "", ""};
  }

  platform::HttpResponse propfind(const std::string& p) {
    if (!folders_.contains(p)) return {404, "", ""};
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<d:multistatus xmlns:d=\"DAV:\">\n";
    const auto response = [&](const std::string& href, bool collection, const std::string& tag) {
      xml += "<d:response><d:href>" + href + "</d:href><d:propstat><d:prop><d:resourcetype>";
      if (collection) xml += "<d:collection/>";
      xml += "</d:resourcetype>";
      if (!tag.empty()) xml += "<d:getetag>" + tag + "</d:getetag>";
      xml += "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>\n";
    };
    response(p + "/", true, "");
    for (const std::string& f : folders_) {
      if (parent(f) == p) response(f + "/", true, "");
    }
    for (const auto& [path, f] : files_) {
      if (parent(path) != p) continue;
      std::string href;
      for (char c : path) href += c == ' ' ? std::string("%20") : std::string(1, c);
      response(href, false, kind_ == DavKind::IgnoresPreconditions ? "" : etag(f));
    }
    return {207, "", xml + "</d:multistatus>\n"};
  }

  DavKind kind_;
  const FakeLoop& loop_;
  std::set<std::string> folders_;
  std::map<std::string, File> files_;
  long serial_ = 0;
  int puts_ = 0;
};

// Sends each request to the server when its turn on the loop comes, and the answer to `done` in
// the same turn. `unreachable` makes every exchange fail as a transport failure would.
class FakeHttpClient final : public platform::HttpClient {
 public:
  FakeHttpClient(FakeWebDav& server, FakeLoop& loop) : server_(server), loop_(loop) {}
  bool unreachable = false;

  void send(platform::HttpRequest request, Done done) override {
    loop_.post([this, request = std::move(request), done = std::move(done)] {
      if (unreachable) {
        return done(platform::Status(platform::Status::Code::Other, "The server cannot be reached."));
      }
      done(server_.handle(request));
    });
  }

 private:
  FakeWebDav& server_;
  FakeLoop& loop_;
};

}  // namespace korvana::testing
