#include "common/native/curl_http_client.h"

#include <curl/curl.h>

#include <memory>

#include "common/native/server_address.h"

namespace korvana::common {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::Result;
using platform::Status;

Status failure(std::string message) { return {Status::Code::Other, std::move(message)}; }

// The plain words for a transfer that did not complete.
Status transfer_failure(CURLcode code, const std::string& host, const std::string& ca_file) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return failure("The server cannot be reached (" + host + ").");
    case CURLE_OPERATION_TIMEDOUT:
      return failure("The server did not answer in time (" + host + ").");
    case CURLE_PEER_FAILED_VERIFICATION:
      return failure("The server's certificate is not trusted (" + host + ").");
    case CURLE_SSL_CACERT_BADFILE:
      return failure("The certificate file " + ca_file + " cannot be read.");
    case CURLE_SSL_CONNECT_ERROR:
      return failure("A secure connection to the server failed (" + host + ").");
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return failure("The connection to the server broke off (" + host + ").");
    case CURLE_ABORTED_BY_CALLBACK:
      return failure("The exchange with the server was stopped.");
    default:
      return failure(std::string("The exchange with the server failed: ") + curl_easy_strerror(code) +
                     ".");
  }
}

struct Transfer {
  std::string body;
  std::size_t limit = 0;
  bool too_large = false;
  const std::atomic<bool>* abort = nullptr;
};

std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t.body.size() + n > t.limit) {
    t.too_large = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  t.body.append(data, n);
  return n;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

bool has_header(const HttpRequest& request, std::string_view name) {
  for (const auto& h : request.headers) {
    if (h.name.size() == name.size() &&
        std::equal(name.begin(), name.end(), h.name.begin(),
                   [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
      return true;
    }
  }
  return false;
}

}  // namespace

CurlHttpClient::CurlHttpClient(Post post, std::string extra_ca_file, HttpLimits limits)
    : post_(std::move(post)), extra_ca_file_(std::move(extra_ca_file)), limits_(limits) {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
}

CurlHttpClient::~CurlHttpClient() { stop(); }

void CurlHttpClient::send(HttpRequest request, Done done) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.push_back({std::move(request), std::move(done)});
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  wake_.notify_one();
}

void CurlHttpClient::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    abort_ = true;
    wake_.notify_one();
  }
  if (worker_.joinable()) worker_.join();
}

void CurlHttpClient::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    auto outcome = std::make_shared<Result<HttpResponse>>(perform(job.request));
    if (abort_) return;
    post_([done = std::move(job.done), outcome] { done(std::move(*outcome)); });
  }
}

Result<HttpResponse> CurlHttpClient::perform(const HttpRequest& request) {
  const ServerAddress address = check_server_address(request.url);
  if (!address.status.is_ok()) return address.status;

  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return failure("The exchange with the server could not start.");
  CURL* c = easy.get();
  Transfer transfer;
  transfer.limit = limits_.max_answer_bytes;
  transfer.abort = &abort_;

  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  // Plain http only where the address check allows it; never another scheme.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, address.https ? "https" : "http");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits_.connect_seconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, limits_.exchange_seconds);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.max_answer_bytes));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // The extra file is added to the system's folder of certificates, which stays in force.
  if (!extra_ca_file_.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, extra_ca_file_.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_data);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  if (!request.user.empty() || !request.password.empty()) {
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(c, CURLOPT_USERNAME, request.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, request.password.c_str());
  }

  if (request.method == "GET") {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (!request.body.empty() || request.method == "PUT") {
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    }
  }
  curl_slist* raw = nullptr;
  for (const auto& h : request.headers) raw = curl_slist_append(raw, (h.name + ": " + h.value).c_str());
  raw = curl_slist_append(raw, "Expect:");  // the body goes at once, without a round trip first
  if (!has_header(request, "Content-Type")) raw = curl_slist_append(raw, "Content-Type:");
  std::unique_ptr<curl_slist, ListDeleter> headers(raw);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  const CURLcode code = curl_easy_perform(c);
  if (transfer.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    return failure("The server's answer is larger than " +
                   std::to_string(limits_.max_answer_bytes >> 20) + " MiB.");
  }
  if (code != CURLE_OK) return transfer_failure(code, address.host, extra_ca_file_);

  HttpResponse response;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  curl_header* etag = nullptr;
  if (curl_easy_header(c, "ETag", 0, CURLH_HEADER, -1, &etag) == CURLHE_OK) response.etag = etag->value;
  response.body = std::move(transfer.body);
  return response;
}

}  // namespace korvana::common
