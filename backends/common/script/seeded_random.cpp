/*
 * Each draw advances the engine, so the order of calls matters too.
 */
#include "common/script/seeded_random.h"

namespace korvana::common {

std::size_t SeededRandom::below(std::size_t n) {
  // Both bounds are included; n must be at least 1.
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_);
}

}  // namespace korvana::common
