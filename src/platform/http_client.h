#pragma once
// One HTTP exchange with a server the user named (sync's WebDAV folder). The transfer never runs
// on the frame loop: a backend performs it elsewhere (a worker thread, the browser's fetch) and
// hands the outcome to the app loop, where `done` runs as a handler.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace korvana::platform {

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  std::string method;  // GET, PUT, PROPFIND, MKCOL
  std::string url;     // absolute http(s) address
  std::vector<HttpHeader> headers;
  std::string body;
  // Sent as Basic authorization to the request's own host only, never after a redirect elsewhere.
  std::string user;
  std::string password;
};

// Why an exchange brought no answer, as the backend's transport tells it; sync puts each in
// plain words (sync/transfer_failure_text.h).
enum class TransferFailure {
  kUnreachable,             // no connection to the server (no such name, nothing listening)
  kTimedOut,                // no whole answer within the exchange's time
  kUntrustedCertificate,    // the server's certificate is not trusted
  kCaFileUnreadable,        // the file of certificates that the settings name
  kSecureConnectionFailed,  // the TLS handshake failed otherwise
  kBrokeOff,                // the connection ended before the whole answer
  kStopped,                 // the app stopped the exchange
  kCouldNotStart,           // the transport could not set the exchange up
  kTooLarge,                // the answer is larger than the limit
  kRedirected,              // the server sent the request elsewhere, which is never followed
  kCorsRefused,             // on the web: the server does not allow the page's origin
  kOther,                   // anything else; the transport's own description says what
};

struct HttpResponse {
  long status = 0;
  std::string etag;  // as the server sent it, empty when none
  std::string body;
};

class HttpClient {
 public:
  using Done = std::function<void(Result<HttpResponse>)>;
  virtual ~HttpClient() = default;
  // Starts the exchange and returns at once; `done` runs later on the app loop, exactly once,
  // with the response (any status code) or a failure whose message is plain words for the user.
  virtual void send(HttpRequest request, Done done) = 0;
  // Runs `work` where the exchanges run, off the app loop when the backend has such a place (a
  // worker thread), after the exchanges sent before it; then `then` on the app loop. A backend
  // without one runs both at once. `work` must touch nothing the app loop uses meanwhile. Work
  // queued when the client stops is dropped, and `then` never runs.
  virtual void run_beside(std::function<void()> work, std::function<void()> then) {
    work();
    then();
  }
};

}  // namespace korvana::platform
