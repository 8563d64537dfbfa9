/*
 * Each event is stamped with the attached runtime's frame, or 0 before attach().
 */
#include "headless/transcript.h"

#include "runtime/runtime.h"

namespace korvana::headless {

void Transcript::line(std::string_view event) {
  out_ << (runtime_ ? runtime_->frame() : 0) << ' ' << event << '\n';
}

}  // namespace korvana::headless
