#pragma once

#include <string_view>

namespace korvana::platform {

enum class OsKind { Ios, Other };
// The colour theme the user chose in the app; System follows the device's own preference.
enum class ThemeChoice { System, Light, Dark };

class Device {
 public:
  virtual ~Device() = default;
  virtual OsKind os() const = 0;
  virtual void power_saving_off() = 0;
  // Whether the user asked the device for reduced motion; asked anew each time.
  virtual bool reduced_motion() const = 0;
  // The backend draws every frame from now on in this theme.
  virtual void use_theme(ThemeChoice choice) = 0;
  // The language the app speaks while the user has chosen none in it: the code (as in
  // text/language.h: "en", "de", "pt-BR") of the one the launch or the system asks for.
  virtual std::string_view default_language() const = 0;
  // The app speaks the language of this code from now on: the backend shows its own words in
  // it and tells the page or system which language its texts are in.
  virtual void use_language(std::string_view code) = 0;
  // Keeps the screen from dimming, locking or starting a screensaver while `on`; false lets
  // the system's own settings rule again.
  virtual void keep_screen_on(bool on) = 0;
  // Whether the user can open the folder that holds the app's files (a page's files live in
  // the browser's storage, out of reach): messages name that folder only then.
  virtual bool data_folder_reachable() const { return true; }
};

}  // namespace korvana::platform
