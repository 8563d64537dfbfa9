/*
 * Wraps the C++ system clock, SDL's screensaver switch and standard error; the clock returns
 * seconds since the Unix epoch as a double, so fractions of a second are kept.
 */
#include "desktop/system_services.h"

#include <SDL.h>

#include <chrono>
#include <iostream>

namespace korvana::desktop {

platform::DateTime SystemClock::now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void DesktopDevice::keep_screen_on(bool on) {
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void StderrLog::line(std::string_view text) {
  if (text == last_) return;
  last_ = text;
  std::cerr << "korvana: " << text << '\n';
}

}  // namespace korvana::desktop
