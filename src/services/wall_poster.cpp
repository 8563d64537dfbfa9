#include "services/wall_poster.h"

#include <string>
#include <vector>

#include "platform/facebook_client.h"
#include "text/translate.h"

// Sign-in happens inside the platform's social client: this code never sees, logs or stores an
// access token or any other credential. It reads only the status text, which it logs as the
// app's one log line.

namespace korvana::services {
namespace {

constexpr std::string_view kDescription = text::N_("Download our Korvana Mobile App and Get Sexy Chest Fast!");
constexpr std::string_view kPostedMessage = text::N_("Your Record Have Been Posted To Facebook!");

}  // namespace

void WallPoster::on_create() {
  platform().facebook.init();
  globals().asked_for_login = false;
  set_screen_countdown(kPollCountdown, kFirstPollFrames);
}

void WallPoster::on_screen_countdown(int id) {
  if (id == kPollCountdown) poll();
}

void WallPoster::poll() {
  const platform::SignIn now = platform().facebook.status();
  platform().log.line("facebook status: " + now.text);
  switch (now.status) {
    case platform::SignInStatus::Authorised:
      post();
      break;
    case platform::SignInStatus::Idle:
    case platform::SignInStatus::Failed:
      sign_in();
      set_screen_countdown(kPollCountdown, kPollFrames);
      break;
    case platform::SignInStatus::Denied:
      // One renewed request after a refusal; a refusal that stands ends the controller quietly.
      if (!globals().asked_for_login) {
        sign_in();
        set_screen_countdown(kPollCountdown, kPollFrames);
      } else {
        end();
      }
      break;
    case platform::SignInStatus::Pending:
      set_screen_countdown(kPollCountdown, kPollFrames);
      break;
  }
}

void WallPoster::post() {
  const auto& settings = ctx().addresses;
  platform().facebook.graph("me/feed", "POST",
                            {{"message", message_},
                             {"picture", settings.share_picture_url},
                             {"link", settings.app_store_url},
                             {"name", "Korvana"},
                             {"caption", "Dellmaro"},
                             {"description", std::string(text::tr(kDescription))}});
  platform().dialogs.show_message(text::tr(kPostedMessage));
  end();
}

void WallPoster::sign_in() {
  static const std::vector<std::string> kPermissions{"publish_stream"};
  platform().facebook.login(kPermissions);
  globals().asked_for_login = true;
}

}  // namespace korvana::services
