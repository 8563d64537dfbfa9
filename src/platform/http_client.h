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
};

}  // namespace korvana::platform
