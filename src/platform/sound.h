#pragma once

#include <string_view>

namespace korvana::platform {

class Sound {
 public:
  virtual ~Sound() = default;
  // Plays the named sound once, not looping. Without an audio device nothing is heard.
  virtual void play(std::string_view name) = 0;
};

}  // namespace korvana::platform
