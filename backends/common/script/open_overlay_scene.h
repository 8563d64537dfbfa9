#pragma once
// What a windowed backend shows over the app for what a scripted app has open (open_overlays.h):
// the ad banner once added, and in front the overlay opened first. The full-screen interstitial
// covers the banner, which is then left out. The desktop's screenshots draw it, and the tests
// check its texts against their boxes.

#include "common/script/open_overlays.h"
#include "common/overlays/overlay_scene.h"

namespace korvana::common {

overlay::Scene open_overlay_scene(const OpenOverlays& open, const overlay::TextMeasure& measure);

}  // namespace korvana::common
