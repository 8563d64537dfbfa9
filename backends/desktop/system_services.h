#pragma once
// The desktop's clock, device and debug log.

#include <string_view>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"

namespace korvana::desktop {

class SystemClock final : public platform::Clock {
 public:
  platform::DateTime now() const override;
};

// Keeps the screen from blanking while the app runs when asked to turn power saving off.
class DesktopDevice final : public platform::Device {
 public:
  explicit DesktopDevice(platform::OsKind os) : os_(os) {}
  platform::OsKind os() const override { return os_; }
  void power_saving_off() override;

 private:
  platform::OsKind os_;
};

// Debug lines on standard error.
class StderrLog final : public platform::Log {
 public:
  void line(std::string_view text) override;
};

}  // namespace korvana::desktop
