#pragma once
// The one table of sentences for a transfer that brought no answer, on every backend: each
// platform::TransferFailure in plain words, in the language in force.

#include <cstddef>
#include <string>

#include "platform/http_client.h"
#include "platform/status.h"

namespace korvana::sync {

// What a sentence may name besides the kind of failure.
struct FailureFacts {
  std::string host;           // the server's name, as the address gives it
  std::size_t limit_mib = 0;  // kTooLarge: the largest answer taken, in MiB
  std::string ca_file;        // kCaFileUnreadable: the file the settings name
  std::string origin;         // kCorsRefused: the page's origin, "https://korvana.example"
  std::string detail;         // kOther: the transport's own description, in English
};

// The failure as a Status (Code::TooLarge for kTooLarge, else Code::Other) whose message is the
// sentence.
platform::Status transfer_failure(platform::TransferFailure why, const FailureFacts& facts);

}  // namespace korvana::sync
