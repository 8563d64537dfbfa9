/*
 * Starts SDL, then SDL_ttf, and ends whichever of them started in reverse order.
 */
#include "desktop/sdl_session.h"

#include <SDL_ttf.h>

namespace korvana::desktop {

SdlSession::SdlSession(Uint32 flags) {
  sdl_ = SDL_Init(flags) == 0;
  ok_ = sdl_ && TTF_Init() == 0;
}

SdlSession::~SdlSession() {
  if (ok_) TTF_Quit();
  if (sdl_) SDL_Quit();
}

}  // namespace korvana::desktop
