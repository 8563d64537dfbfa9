#pragma once
// The desktop's own appearance preferences, read once at start-up from the GNOME settings
// (`gsettings`, which also answers for the freedesktop portal's colour scheme on most desktops).
// Where they cannot be read (no gsettings, no such key, no answer within a second) the defaults
// stand: a light theme and motion allowed. Nothing fails because of them.

#include "desktop/art_catalogue.h"
#include "platform/device.h"

namespace korvana::desktop {

struct DesktopPreferences {
  Tone theme = Tone::Light;
  bool reduced_motion = false;
};

DesktopPreferences read_desktop_preferences();

// The palette of a theme choice: System takes the desktop's.
inline Tone tone_for(platform::ThemeChoice choice, Tone system) {
  if (choice == platform::ThemeChoice::Light) return Tone::Light;
  if (choice == platform::ThemeChoice::Dark) return Tone::Dark;
  return system;
}

}  // namespace korvana::desktop
