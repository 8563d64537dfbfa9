#pragma once

namespace korvana::platform {

enum class OsKind { Ios, Other };

class Device {
 public:
  virtual ~Device() = default;
  virtual OsKind os() const = 0;
  virtual void power_saving_off() = 0;
};

}  // namespace korvana::platform
