/*
 * Maps status words to enum values by exact, case-sensitive comparison. Text that matches nothing,
 * the empty string included, falls back to Pending or NotReady, never to a failure.
 */
#include "platform/ads_service.h"
#include "platform/facebook_client.h"

namespace korvana::platform {

SignInStatus sign_in_status_from(std::string_view text) {
  if (text == "AUTHORISED") return SignInStatus::Authorised;
  if (text == "IDLE") return SignInStatus::Idle;
  if (text == "FAILED") return SignInStatus::Failed;
  if (text == "DENIED") return SignInStatus::Denied;
  return SignInStatus::Pending;
}

InterstitialStatus interstitial_status_from(std::string_view text) {
  return text == "Ready" ? InterstitialStatus::Ready : InterstitialStatus::NotReady;
}

}  // namespace korvana::platform
