#include "common/standin_ads.h"

namespace korvana::overlay {

ChoiceBox interstitial_ad(const TextMeasure& measure) {
  return ChoiceBox(ChoiceBox::Style::FullScreen, "Advertisement",
                   "A full-screen ad would be shown here.\nThis computer has no ad network.",
                   {"Close"}, measure);
}

Scene banner_strip() {
  return {SceneRect{StandInAds::kBanner, 0, Shade::Quiet}, SceneRect{{12, 914, 72, 950}, 8, Shade::Ad},
          SceneText{"Ad", 42, 918, 22, true, Shade::OnPrimary},
          SceneText{"Ad banner", 340, 918, 24, false, Shade::Muted}};
}

void StandInAds::show_interstitial() {
  if (!interstitial_.show()) return;
  stack_.open(interstitial_ad(measure_), [this](std::size_t) { interstitial_.closed(); });
}

void StandInAds::add_banner() { banner_ = banner_strip(); }

}  // namespace korvana::overlay
