#include "desktop/speechd_speech.h"

#include <libspeechd.h>

#include <cstdlib>

namespace korvana::desktop {

struct SpeechdSpeech::Connection {
  explicit Connection(SPDConnection* c) : spd(c) {}
  ~Connection() { spd_close(spd); }
  SPDConnection* spd;
};

SpeechdSpeech::SpeechdSpeech() = default;
SpeechdSpeech::~SpeechdSpeech() = default;

SpeechdSpeech::Connection* SpeechdSpeech::connection() {
  if (tried_) return connection_.get();
  tried_ = true;
  char* error = nullptr;
  SPDConnection* spd = spd_open2("korvana", "voice coach", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  std::free(error);
  if (spd) connection_ = std::make_unique<Connection>(spd);
  return connection_.get();
}

bool SpeechdSpeech::available(std::string_view) { return connection() != nullptr; }

void SpeechdSpeech::speak(std::string_view text, std::string_view language) {
  Connection* c = connection();
  if (!c) return;
  if (language != language_ && spd_set_language(c->spd, std::string(language).c_str()) == 0) {
    language_ = std::string(language);
  }
  // A message cuts short the one before it: a late cue is of no use.
  if (spd_say(c->spd, SPD_MESSAGE, std::string(text).c_str()) < 0) connection_.reset();  // the daemon went away: silent from now on
}

}  // namespace korvana::desktop
