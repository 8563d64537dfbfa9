#pragma once
// The status of a stand-in interstitial ad: "None" before any load, "Loading" for kLoadFrames
// frames of the loop, "Ready", "Showing" while on screen, "Closed" after. A load asked for while
// the ad is on screen changes nothing; an ad that is not ready is not shown.

#include <string>

namespace korvana::common {

class InterstitialStatus {
 public:
  static constexpr int kLoadFrames = 90;  // three seconds at 30 frames a second

  void load();
  // Advances a load by one frame of the loop.
  void advance_frame();
  // Whether the ad is to be shown now; if so, the status becomes "Showing".
  bool show();
  // The user closed the ad.
  void closed() { status_ = "Closed"; }
  const std::string& text() const { return status_; }

 private:
  std::string status_ = "None";
  int frames_left_ = 0;
};

}  // namespace korvana::common
