#pragma once
// The desktop's and headless's HttpClient: libcurl on a worker thread of its own, one exchange
// at a time in the order sent, each outcome handed to the app loop through `post` and put in
// words there, in the language in force.
//
// What it enforces, whatever the caller asks: the address passes check_server_address (https,
// or plain http to loopback only) before any traffic; https is verified against the system's
// certificates plus an optional extra CA file; no redirect is followed, so the password goes
// only to the host the user named; connecting may take 10 s and a whole exchange 30 s; an
// answer larger than 16 MiB is refused.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <curl/curl.h>

#include "common/native/server_address.h"
#include "platform/http_client.h"

namespace korvana::common {

// Runs a task on the app loop, later; callable from any thread.
using Post = std::function<void(std::function<void()>)>;

struct HttpLimits {
  long connect_seconds = 10;
  long exchange_seconds = 30;
  std::size_t max_answer_bytes = std::size_t{16} << 20;
};

class CurlHttpClient final : public platform::HttpClient {
 public:
  // `extra_ca_file` empty: the system's certificates only.
  explicit CurlHttpClient(Post post, std::string extra_ca_file = {}, HttpLimits limits = {});
  // Stops (see stop()).
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void send(platform::HttpRequest request, Done done) override;
  // On the worker thread, between the exchanges.
  void run_beside(std::function<void()> work, std::function<void()> then) override;

  // Aborts the exchange under way and drops the queued ones, whose `done` never runs; returns
  // when the worker has finished, at once (the app is quitting). Later sends are dropped too.
  void stop();

 private:
  struct Job {
    platform::HttpRequest request;
    ServerAddress address;  // checked when sent
    Done done;
    // A job of run_beside(): `work` here, `then` on the app loop; no exchange.
    std::function<void()> work;
    std::function<void()> then;
  };
  // What a transfer came to, before it is put in words.
  struct Exchanged {
    int code = 0;            // libcurl's CURLcode; 0 the transfer completed
    bool too_large = false;  // the answer passed the limit
    platform::HttpResponse response;
  };
  void work();
  Exchanged perform(const platform::HttpRequest& request, const ServerAddress& address);
  static platform::Result<platform::HttpResponse> outcome_of(Exchanged exchanged, const ServerAddress& address,
                                                             std::size_t max_answer_bytes,
                                                             const std::string& extra_ca_file);

  Post post_;
  std::string extra_ca_file_;
  HttpLimits limits_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;  // under mutex_
  std::atomic<bool> abort_{false};  // read by the transfer between its waits for the network
  CURLM* multi_ = nullptr;          // the transfer under way; its connections are kept for the next
  std::thread worker_;
};

}  // namespace korvana::common
