#pragma once
// SDL and SDL_ttf started for the life of the object.

#include <SDL.h>

namespace korvana::desktop {

class SdlSession {
 public:
  // `flags` as for SDL_Init; ok() tells whether SDL and SDL_ttf started.
  explicit SdlSession(Uint32 flags);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  bool ok() const { return ok_; }

 private:
  bool sdl_ = false;
  bool ok_ = false;
};

}  // namespace korvana::desktop
