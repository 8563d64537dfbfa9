/*
 * Turns sign-in states into fixed names and a text into an interstitial state.
 */
#include "platform/ads_service.h"
#include "platform/facebook_client.h"

namespace korvana::platform {

std::string_view sign_in_status_name(SignInStatus status) {
  switch (status) {
    case SignInStatus::Idle: return "IDLE";
    case SignInStatus::Pending: return "ASKING";
    case SignInStatus::Authorised: return "AUTHORISED";
    case SignInStatus::Denied: return "DENIED";
    case SignInStatus::Failed: return "FAILED";
  }
  // Reached only by a value that no case lists; it reads like Pending.
  return "ASKING";
}

// The match is exact and case-sensitive: "ready" gives NotReady.
InterstitialStatus interstitial_status_from(std::string_view text) {
  return text == "Ready" ? InterstitialStatus::Ready : InterstitialStatus::NotReady;
}

}  // namespace korvana::platform
