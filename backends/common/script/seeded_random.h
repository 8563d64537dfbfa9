#pragma once
// The app's random choices for a run that must be repeatable: scripted runs and tests.

#include <random>

#include "platform/random.h"

namespace korvana::common {

// Reproducible: the same seed gives the same choices.
class SeededRandom final : public platform::Random {
 public:
  explicit SeededRandom(unsigned long long seed) : engine_(seed) {}
  std::size_t below(std::size_t n) override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace korvana::common
