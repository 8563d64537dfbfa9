#pragma once
// The desktop's clock, device and debug log.

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "desktop/desktop_preferences.h"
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
  DesktopDevice(platform::OsKind os, DesktopPreferences preferences, std::string language)
      : os_(os), preferences_(preferences), default_language_(std::move(language)) {}
  platform::OsKind os() const override { return os_; }
  // Nothing to do on a computer: the screensaver is held off during a training day only
  // (keep_screen_on), so that it comes back once the day is done.
  void power_saving_off() override {}
  void keep_screen_on(bool on) override;
  bool reduced_motion() const override { return preferences_.reduced_motion; }
  void use_theme(platform::ThemeChoice choice) override { choice_ = choice; }
  std::string_view default_language() const override { return default_language_; }
  // The painter looks each text up in the language in force itself.
  void use_language(std::string_view) override {}
  // The palette the window draws in now.
  Tone tone() const { return tone_for(choice_, preferences_.theme); }

 private:
  platform::OsKind os_;
  DesktopPreferences preferences_;
  platform::ThemeChoice choice_ = platform::ThemeChoice::System;
  std::string default_language_;
};

// Debug lines on standard error. A line the same as the one before it is left out: the app
// logs some states at every check (the sign-in status), and the console hears of changes only.
class StderrLog final : public platform::Log {
 public:
  void line(std::string_view text) override;

 private:
  std::string last_;
};

}  // namespace korvana::desktop
