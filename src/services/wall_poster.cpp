#include "services/wall_poster.h"

#include "platform/facebook_client.h"

// Sign-in happens inside the platform's social client: this code never sees, logs or stores an
// access token or any other credential. It reads only the status text, which it logs as the
// app's one log line.

namespace korvana::services {
namespace {

constexpr std::string_view kDescription = "Download our Korvana Mobile App and Get Sexy Chest Fast!";
constexpr std::string_view kAuthorised = "AUTHORISED";
constexpr std::string_view kIdle = "IDLE";
constexpr std::string_view kFailed = "FAILED";
constexpr std::string_view kDenied = "DENIED";
constexpr std::string_view kPostedMessage = "Your Record Have Been Posted To Facebook!";

}  // namespace

void WallPoster::on_create() {
  services().facebook.init();
  globals().AskedForLogin = 0;
  permissions = {"publish_stream"};
  message_ = message();
  set_countdown(kPollCountdown, kFirstPollFrames);
}

void WallPoster::on_countdown(int id) {
  if (id == kPollCountdown) poll();
}

void WallPoster::on_end() { permissions = std::vector<std::string>{}; }

void WallPoster::poll() {
  std::string status = services().facebook.status();
  services().log.line("facebook status: " + status);
  if (status == kAuthorised) {
    post();
  } else if (status == kIdle || status == kFailed) {
    sign_in();
    set_countdown(kPollCountdown, kPollFrames);
  } else if (status == kDenied) {
    // One renewed request after a refusal; a refusal that stands ends the controller quietly.
    if (globals().AskedForLogin == 0) {
      sign_in();
      set_countdown(kPollCountdown, kPollFrames);
    } else {
      end();
    }
  } else {
    set_countdown(kPollCountdown, kPollFrames);
  }
}

void WallPoster::post() {
  const auto& settings = ctx().settings;
  services().facebook.graph("me/feed", "POST",
                            {{"message", message_},
                             {"picture", settings.share_picture_url},
                             {"link", settings.app_store_url},
                             {"name", "Korvana"},
                             {"caption", "Dellmaro"},
                             {"description", std::string(kDescription)}});
  services().dialogs.show_message(kPostedMessage);
  end();
}

void WallPoster::sign_in() {
  services().facebook.login(permissions);
  globals().AskedForLogin = 1;
}

}  // namespace korvana::services
