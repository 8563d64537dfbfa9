#include "sync/transfer_failure_text.h"

#include "text/translate.h"

namespace korvana::sync {

using platform::Status;
using platform::TransferFailure;

Status transfer_failure(TransferFailure why, const FailureFacts& facts) {
  const auto said = [](std::string message) { return Status(Status::Code::Other, std::move(message)); };
  switch (why) {
    case TransferFailure::kUnreachable:
      return said(text::fill(text::tr("The server cannot be reached (%s)."), {facts.host}));
    case TransferFailure::kTimedOut:
      return said(text::fill(text::tr("The server did not answer in time (%s)."), {facts.host}));
    case TransferFailure::kUntrustedCertificate:
      return said(text::fill(text::tr("The server's certificate is not trusted (%s)."), {facts.host}));
    case TransferFailure::kCaFileUnreadable:
      // TRANSLATORS: %s is the path of a certificate file named in the settings.
      return said(text::fill(text::tr("The certificate file %s cannot be read."), {facts.ca_file}));
    case TransferFailure::kSecureConnectionFailed:
      return said(text::fill(text::tr("A secure connection to the server failed (%s)."), {facts.host}));
    case TransferFailure::kBrokeOff:
      return said(text::fill(text::tr("The connection to the server broke off (%s)."), {facts.host}));
    case TransferFailure::kStopped:
      return said(std::string(text::tr("The exchange with the server was stopped.")));
    case TransferFailure::kCouldNotStart:
      return said(std::string(text::tr("The exchange with the server could not start.")));
    case TransferFailure::kTooLarge:
      // Code::TooLarge: the engine skips a file whose answer passed the limit.
      return Status(Status::Code::TooLarge, text::fill(text::tr("The server's answer is larger than %d MiB."),
                                                       {std::to_string(facts.limit_mib)}));
    case TransferFailure::kRedirected:
      return said(std::string(text::tr("The server sent the request elsewhere; use the folder's own address.")));
    case TransferFailure::kCorsRefused:
      // TRANSLATORS: %s is the web page's origin, such as https://korvana.example.
      return said(text::fill(text::tr("The server does not allow this page (%s) to connect. The server must allow "
                                      "this address; see Korvana's sync help."),
                             {facts.origin}));
    case TransferFailure::kOther:
      break;
  }
  // TRANSLATORS: %s is libcurl's own description of the error, in English.
  return said(text::fill(text::tr("The exchange with the server failed: %s."), {facts.detail}));
}

}  // namespace korvana::sync
