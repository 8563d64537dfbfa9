#pragma once
// The settings screen: difficulty and level chosen by hand, the way back to the main menu and
// to the reset confirmation. It has no input lock.

#include <optional>
#include <string>

#include "core/app_controller.h"
#include "core/progress_code.h"
#include "sync/synchronizer.h"
#include "text/language.h"

namespace korvana::settings {

class SettingControl final : public core::AppController {
 public:
  // `sync` is the app's, whose state the screen shows beside its button.
  SettingControl(core::AppContext& ctx, sync::Synchronizer& sync)
      : AppController(ctx, core::HasLock::No), sync_(sync) {}
  std::string_view name() const override { return "setting_control"; }

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_step() override;
  void on_draw() override;

 private:
  // Replaces one digit of the progress code and stores the new code.
  void set_digit(int core::CodeDigits::*digit, int value, std::string_view name);
  // Moves the theme to the next choice, stores it and hands it to the backend.
  void next_theme();
  // Moves the language to the next choice, stores it and speaks it from this frame on.
  void next_language();

  sync::Synchronizer& sync_;
  platform::ThemeChoice theme_ = platform::ThemeChoice::System;
  std::optional<text::Language> language_;  // nothing: the system's
  // Beside the Sync button, made anew when sync's state or the language changes.
  std::string sync_caption_;
  unsigned sync_version_ = 0;
  text::Language sync_language_ = text::Language::En;
};

}  // namespace korvana::settings
