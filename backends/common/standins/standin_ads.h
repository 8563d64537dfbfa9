#pragma once
// The ads service where the platform has no ad network: a banner strip marked "Ad" below the
// tap bands, and an interstitial that becomes "Ready" a few seconds after its load starts and
// shows as a full-screen overlay closed with a button (its status as
// common/interstitial_status.h tells).

#include <string>

#include "common/standins/interstitial_status.h"
#include "common/overlays/overlay_stack.h"
#include "platform/ads_service.h"
#include "text/language.h"

namespace korvana::overlay {

// The full-screen interstitial with its Close button.
ChoiceBox interstitial_ad(const TextMeasure& measure);
// The banner's strip over the bottom of the screen.
Scene banner_strip(const TextMeasure& measure);

class StandInAds final : public platform::AdsService {
 public:
  static constexpr int kLoadFrames = common::InterstitialStatus::kLoadFrames;
  // The banner's strip on the canvas: below every tap band.
  static constexpr Box kBanner{0, 904, 640, 960};

  StandInAds(OverlayStack& stack, const TextMeasure& measure) : stack_(stack), measure_(measure) {}

  // The ad unit identifiers name units of a real network; the stand-in needs none.
  void init(const platform::AdUnits&) override {}
  void add_banner() override;
  void load_interstitial() override { interstitial_.load(); }
  std::string interstitial_status() override { return interstitial_.text(); }
  void show_interstitial() override;

  // Advances the load by one frame of the loop.
  void advance_frame() { interstitial_.advance_frame(); }
  // The banner's strip once a banner was added, in the language in force; empty before.
  const Scene& banner();

 private:
  OverlayStack& stack_;
  const TextMeasure& measure_;
  bool banner_added_ = false;
  Scene banner_;
  text::Language banner_language_ = text::Language::En;  // the words of banner_
  common::InterstitialStatus interstitial_;
};

}  // namespace korvana::overlay
