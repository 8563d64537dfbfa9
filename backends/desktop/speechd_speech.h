#pragma once
// The voice coach through speech-dispatcher (libspeechd): one connection, opened at the first
// use at the address speech-dispatcher's clients use (SPEECHD_ADDRESS, else its own socket,
// started on demand as its configuration allows). Where none answers, the app stays silent.

#include <memory>
#include <string>
#include <string_view>

#include "platform/speech.h"

namespace korvana::desktop {

class SpeechdSpeech final : public platform::Speech {
 public:
  SpeechdSpeech();
  SpeechdSpeech(const SpeechdSpeech&) = delete;
  SpeechdSpeech& operator=(const SpeechdSpeech&) = delete;
  ~SpeechdSpeech() override;

  bool available(std::string_view language) override;
  void speak(std::string_view text, std::string_view language) override;

 private:
  struct Connection;  // libspeechd's, which its header does not let be declared ahead
  // The connection, opened once; nullptr when none could be.
  Connection* connection();

  std::unique_ptr<Connection> connection_;
  bool tried_ = false;
  std::string language_;  // the language last set on the connection
};

}  // namespace korvana::desktop
