/*
 * Moves the status on by calls alone, with no clock.
 */
#include "common/standins/interstitial_status.h"

namespace korvana::common {

void InterstitialStatus::load() {
  if (status_ == "Showing") return;
  // Asking again while loading starts the count over.
  status_ = "Loading";
  frames_left_ = kLoadFrames;
}

void InterstitialStatus::advance_frame() {
  // The count falls only while loading; the 90th call makes the ad ready.
  if (status_ == "Loading" && --frames_left_ <= 0) status_ = "Ready";
}

bool InterstitialStatus::show() {
  if (status_ != "Ready") return false;
  status_ = "Showing";
  return true;
}

}  // namespace korvana::common
