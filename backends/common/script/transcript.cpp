/*
 * Stamps events with the runtime's current frame, or 0 before attach().
 */
#include "common/script/transcript.h"

#include "runtime/runtime.h"

namespace korvana::common {

void Transcript::line(std::string_view event) {
  out_ << (runtime_ ? runtime_->frame() : 0) << ' ' << event << '\n';
}

}  // namespace korvana::common
