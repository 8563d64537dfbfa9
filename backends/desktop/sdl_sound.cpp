/*
 * Synthesises both sounds once, at the rate the device was opened with, and afterwards only queues
 * the finished samples. Playing unpauses the device and sets playing_; idle() pauses it again when
 * SDL's queue has drained, so play() relies on later idle() calls to let the device rest.
 */
#include "desktop/sdl_sound.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/sounds.h"
#include "desktop/quiet_alsa.h"

namespace korvana::desktop {

std::vector<Sint16> synthesise_click(int rate) {
  const int n = rate / 50;  // 20 ms
  std::vector<Sint16> out(static_cast<std::size_t>(n));
  std::minstd_rand noise(7);
  std::uniform_real_distribution<double> spread(-1, 1);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // At the last sample the envelope is near exp(-5.2), about 0.0055, so the click dies away and
    // does not stop with a step.
    const double envelope = std::exp(-t * 260);
    // The weights 0.8 and 0.2 add up to 1, which keeps the peak within 12000 and so within a
    // Sint16.
    const double tone = std::sin(2 * M_PI * 2200 * t) * 0.8 + spread(noise) * 0.2;
    out[static_cast<std::size_t>(i)] = static_cast<Sint16>(tone * envelope * 12000);
  }
  return out;
}

std::vector<Sint16> synthesise_rest_over(int rate) {
  const int note = rate * 16 / 100;  // 160 ms
  std::vector<Sint16> out(static_cast<std::size_t>(2 * note));
  for (int i = 0; i < 2 * note; ++i) {
    const double pitch = i < note ? 880 : 1318.5;
    // Time restarts with the second note, and its envelope with it: at 48000 Hz a note is 7680
    // samples, so sample 7680 has t = 0 and the higher pitch.
    const double t = static_cast<double>(i % note) / rate;
    const double envelope = std::exp(-t * 18) * std::min(1.0, t * 400);  // a 2.5 ms attack
    out[static_cast<std::size_t>(i)] = static_cast<Sint16>(std::sin(2 * M_PI * pitch * t) * envelope * 10000);
  }
  return out;
}

SdlSound::SdlSound() {
  silence_alsa_messages();
  audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!audio_) return;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 2048;  // the audio thread wakes 23 times a second, for 43 ms of latency
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return;
  click_ = synthesise_click(have.freq);
  rest_over_ = synthesise_rest_over(have.freq);
}

SdlSound::~SdlSound() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::play(std::string_view name) {
  const std::vector<Sint16>* samples = name == core::kClickSound             ? &click_
                                       : name == core::kRestOverSound    ? &rest_over_
                                                                          : nullptr;
  if (device_ == 0 || samples == nullptr) return;
  // SDL copies the samples and counts in bytes; a sound played during another waits behind it in
  // the queue.
  SDL_QueueAudio(device_, samples->data(), static_cast<Uint32>(samples->size() * sizeof(Sint16)));
  SDL_PauseAudioDevice(device_, 0);
  playing_ = true;
}

void SdlSound::idle() {
  if (playing_ && SDL_GetQueuedAudioSize(device_) == 0) {
    SDL_PauseAudioDevice(device_, 1);
    playing_ = false;
  }
}

}  // namespace korvana::desktop
