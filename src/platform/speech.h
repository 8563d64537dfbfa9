#pragma once
// The voice coach's speech: short cues spoken aloud in the language in force.

#include <string_view>

namespace korvana::platform {

class Speech {
 public:
  virtual ~Speech() = default;
  // Whether a voice answers on this device for `language` (a code such as "de" or "pt-BR").
  virtual bool available(std::string_view language) = 0;
  // Speaks `text` in `language`, cutting short what is still being spoken: a cue that is late
  // is of no use. Nothing is heard where no voice answers.
  virtual void speak(std::string_view text, std::string_view language) = 0;
};

}  // namespace korvana::platform
