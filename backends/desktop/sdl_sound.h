#pragma once
// The click, made by the program: a 20 ms decaying tone with a little noise, played through
// SDL audio. Without an audio device the app is silent. The device is paused between clicks
// so that an idle app does no audio work.

#include <vector>

#include <SDL.h>

#include "platform/sound.h"

namespace korvana::desktop {

// The click's samples: mono, signed 16 bit, at this rate.
std::vector<Sint16> synthesise_click(int rate);

class SdlSound final : public platform::Sound {
 public:
  // Opens the default output device; on failure the sound stays silent.
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void play(std::string_view name) override;
  // Pauses the device once the last click has been played; the loop calls it every frame.
  void idle();

 private:
  bool audio_ = false;  // SDL's audio started
  SDL_AudioDeviceID device_ = 0;
  std::vector<Sint16> click_;
  bool playing_ = false;
};

}  // namespace korvana::desktop
