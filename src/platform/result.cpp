/*
 * Stops the program when a Result is misused; abort never returns, which keeps the [[noreturn]]
 * promise.
 */
#include "platform/result.h"

#include <cstdio>
#include <cstdlib>

namespace korvana::platform::detail {

void result_misused(const char* what, const Status& status) {
  std::fprintf(stderr, "korvana: %s (%s)\n", what, status.message().c_str());
  std::abort();
}

}  // namespace korvana::platform::detail
