/*
 * Carries out HTTP exchanges and other slow work one job at a time on a worker thread. send and
 * run_beside queue jobs under mutex_, and work takes them in order, runs perform or the job's own
 * function, and posts the rest to the app loop, where outcome_of turns a transfer's result into a
 * response or a status. stopping_ closes the queue, while abort_ is read without the lock, so that
 * a transfer under way can end early.
 */
#include "common/native/curl_http_client.h"

#include <curl/curl.h>

#include <memory>

#include "common/native/server_address.h"
#include "sync/transfer_failure_text.h"

namespace korvana::common {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::Result;
using platform::Status;
using platform::TransferFailure;

// Why a transfer did not complete, for sync's one table of sentences.
TransferFailure failure_of(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_PROXY: return TransferFailure::kUnreachable;
    case CURLE_OPERATION_TIMEDOUT: return TransferFailure::kTimedOut;
    case CURLE_PEER_FAILED_VERIFICATION: return TransferFailure::kUntrustedCertificate;
    case CURLE_SSL_CACERT_BADFILE: return TransferFailure::kCaFileUnreadable;
    case CURLE_SSL_CONNECT_ERROR: return TransferFailure::kSecureConnectionFailed;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE: return TransferFailure::kBrokeOff;
    case CURLE_ABORTED_BY_CALLBACK: return TransferFailure::kStopped;
    case CURLE_FAILED_INIT: return TransferFailure::kCouldNotStart;
    case CURLE_FILESIZE_EXCEEDED: return TransferFailure::kTooLarge;
    // CURLE_WRITE_ERROR lands here too, which is why an answer over the limit is told by its own
    // flag and not by the code.
    default: return TransferFailure::kOther;
  }
}

// What on_data gathers during one transfer; it lives on perform's stack, so the handle must not
// run after perform returns.
struct Transfer {
  std::string body;
  std::size_t limit = 0;
  bool too_large = false;
};

std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // The limit itself is still allowed: with a limit of 16 and 10 bytes held, 6 more are taken and
  // 7 are refused.
  if (t.body.size() + n > t.limit) {
    t.too_large = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  t.body.append(data, n);
  return n;
}

// Runs the transfer of the one handle in `multi` to its end, or until `abort` is set: stop()
// wakes the wait for the network at once.
CURLcode run_transfer(CURLM* multi, const std::atomic<bool>& abort) {
  for (int running = 1;;) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
    if (running == 0) break;
    // Checked before each wait. A wakeup sent between this check and the poll is not lost, as
    // libcurl then makes the next poll return at once.
    if (abort) return CURLE_ABORTED_BY_CALLBACK;
    if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) return CURLE_FAILED_INIT;
  }
  int left = 0;
  // The end of the transfer says nothing of its success; the result is in the handle's DONE
  // message.
  while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE) return message->data.result;
  }
  return CURLE_FAILED_INIT;
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Header names are compared without regard to case, as HTTP treats them.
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
  // A local static is initialised once, however many clients are made and from whichever threads.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
  multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  // The worker uses multi_, so it must have been joined before the cleanup.
  stop();
  curl_multi_cleanup(multi_);
}

void CurlHttpClient::send(HttpRequest request, Done done) {
  // Checked on the caller's thread and outside the lock; a refused address is still queued, so
  // that its failure reaches done through the app loop like other outcomes.
  ServerAddress address = check_server_address(request.url);
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  jobs_.push_back({std::move(request), std::move(address), std::move(done), {}, {}});
  // The worker starts with the first job, under the lock, so two callers cannot both start it.
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  wake_.notify_one();
}

// The work shares the queue with the exchanges, so a long one holds up those behind it.
void CurlHttpClient::run_beside(std::function<void()> work, std::function<void()> then) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  Job job;
  job.work = std::move(work);
  job.then = std::move(then);
  jobs_.push_back(std::move(job));
  if (!worker_.joinable()) worker_ = std::thread([this] { this->work(); });
  wake_.notify_one();
}

void CurlHttpClient::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    // Set before the wakeup below, so that the woken transfer finds it set.
    abort_ = true;
    wake_.notify_one();
  }
  if (multi_) curl_multi_wakeup(multi_);  // the transfer under way stops waiting for the network
  if (worker_.joinable()) worker_.join();
}

void CurlHttpClient::work() {
  for (;;) {
    Job job;
    {
      // The lock is held only while a job is taken, so callers of send do not wait for a transfer.
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // A job with a work function is one of run_beside's; its request and address are left unused.
    if (job.work) {
      job.work();
      if (abort_) return;
      post_(std::move(job.then));
      continue;
    }
    // Shared, so that copying the posted task does not copy the answer's body.
    auto exchanged = std::make_shared<Exchanged>(perform(job.request, job.address));
    if (abort_) return;
    // The outcome is put in words on the app loop, where the language in force is read.
    post_([done = std::move(job.done), exchanged, address = std::move(job.address),
           max = limits_.max_answer_bytes, ca_file = extra_ca_file_] {
      // The task holds its own copies and outcome_of is static, so it needs nothing of the client
      // when it runs.
      done(outcome_of(std::move(*exchanged), address, max, ca_file));
    });
  }
}

Result<HttpResponse> CurlHttpClient::outcome_of(Exchanged exchanged, const ServerAddress& address,
                                                std::size_t max_answer_bytes, const std::string& extra_ca_file) {
  // This must come first: perform leaves the code at 0 for a refused address, which would
  // otherwise pass for a completed transfer with an empty response.
  if (!address.status.is_ok()) return address.status;
  const auto code = static_cast<CURLcode>(exchanged.code);
  if (code == CURLE_OK && !exchanged.too_large) return std::move(exchanged.response);
  const TransferFailure why = exchanged.too_large ? TransferFailure::kTooLarge : failure_of(code);
  // The shift gives the limit in MiB: 16777216 bytes become 16.
  return sync::transfer_failure(why, {address.host, max_answer_bytes >> 20, extra_ca_file, {}, curl_easy_strerror(code)});
}

CurlHttpClient::Exchanged CurlHttpClient::perform(const HttpRequest& request, const ServerAddress& address) {
  Exchanged out;
  if (!address.status.is_ok()) return out;  // refused before any traffic
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy || !multi_) {
    out.code = CURLE_FAILED_INIT;
    return out;
  }
  CURL* c = easy.get();
  Transfer transfer;
  transfer.limit = limits_.max_answer_bytes;

  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  // Plain http only where the address check allows it; never another scheme.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, address.https ? "https" : "http");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its timeouts, which a program with several threads needs.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits_.connect_seconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, limits_.exchange_seconds);
  // Refuses an answer by its announced length; on_data counts the bytes of one that announces
  // none.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.max_answer_bytes));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  // With 2 the certificate must also name the host asked for, not just be validly signed.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // The extra file is added to the system's folder of certificates, which stays in force.
  if (!extra_ca_file_.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, extra_ca_file_.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_data);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  if (!request.user.empty() || !request.password.empty()) {
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(c, CURLOPT_USERNAME, request.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, request.password.c_str());
  }

  if (request.method == "GET") {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  } else {
    // Replaces only the method's name; the options for the body below decide whether one is sent.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // An empty PUT still sets a body of size 0, so that it goes out as a request with an empty
    // body.
    if (!request.body.empty() || request.method == "PUT") {
      curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      // libcurl does not copy these bytes: the request must stay unchanged until the transfer
      // ends, which the worker's job sees to.
      curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    }
  }
  curl_slist* raw = nullptr;
  for (const auto& h : request.headers) raw = curl_slist_append(raw, (h.name + ": " + h.value).c_str());
  raw = curl_slist_append(raw, "Expect:");  // the body goes at once, without a round trip first
  // A name with nothing after the colon removes the header, which libcurl would otherwise add to a
  // body with a form type of its own.
  if (!has_header(request, "Content-Type")) raw = curl_slist_append(raw, "Content-Type:");
  // libcurl keeps only a pointer to the list, so it is held here until the transfer is over.
  std::unique_ptr<curl_slist, ListDeleter> headers(raw);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  curl_multi_add_handle(multi_, c);
  out.code = run_transfer(multi_, abort_);
  // The handle must leave multi_ before its deleter runs; multi_ keeps the connection for later
  // transfers.
  curl_multi_remove_handle(multi_, c);
  out.too_large = transfer.too_large;
  if (out.code != CURLE_OK || out.too_large) return out;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &out.response.status);
  curl_header* etag = nullptr;
  // The value belongs to the handle, so it is copied before the handle is freed; an answer without
  // an ETag leaves the field as it was.
  if (curl_easy_header(c, "ETag", 0, CURLH_HEADER, -1, &etag) == CURLHE_OK) out.response.etag = etag->value;
  out.response.body = std::move(transfer.body);
  return out;
}

}  // namespace korvana::common
