#pragma once
// The app's sounds, made by the program and played through SDL audio: the click, a 20 ms
// decaying tone with a little noise, and the end of a rest, a rising two-note chime. Without an
// audio device the app is silent. The device is paused between sounds so that an idle app does
// no audio work.

#include <vector>

#include <SDL.h>

#include "platform/sound.h"

namespace korvana::desktop {

// The click's samples: mono, signed 16 bit, at this rate.
std::vector<Sint16> synthesise_click(int rate);
// The end of a rest: two 160 ms notes (A5, then E6), each struck and fading, in 320 ms.
std::vector<Sint16> synthesise_rest_over(int rate);

class SdlSound final : public platform::Sound {
 public:
  // Opens the default output device; on failure the sound stays silent.
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void play(std::string_view name) override;
  // Pauses the device once the last sound has been played; the loop calls it every frame.
  void idle();

 private:
  bool audio_ = false;  // SDL's audio started
  SDL_AudioDeviceID device_ = 0;
  std::vector<Sint16> click_;
  std::vector<Sint16> rest_over_;
  bool playing_ = false;
};

}  // namespace korvana::desktop
