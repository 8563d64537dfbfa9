#pragma once
// Numbers no script or seed repeats: the device id a sync gives this device must differ from
// every other device's, also between two headless runs with the same --seed.

#include <random>

#include "platform/random.h"

namespace korvana::app {

class UnseededRandom final : public platform::Random {
 public:
  UnseededRandom() : engine_(std::random_device{}()) {}
  std::size_t below(std::size_t n) override {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace korvana::app
