#include "common/standin_ads.h"

#include "text/translate.h"

namespace korvana::overlay {

ChoiceBox interstitial_ad(const TextMeasure& measure) {
  return ChoiceBox(ChoiceBox::Style::FullScreen, std::string(text::tr("Advertisement")),
                   std::string(text::tr("A full-screen ad would be shown here.\nThis computer has no ad network.")),
                   {std::string(text::tr("Close"))}, measure);
}

Scene banner_strip() {
  // The mark's x, 42, is the middle of its box, which runs from 12 to 72.
  return {SceneRect{StandInAds::kBanner, 0, Shade::Quiet}, SceneRect{{12, 914, 72, 950}, 8, Shade::Ad},
          // TRANSLATORS: the mark on an ad, in a box room for about three letters ("Ad").
          SceneText{std::string(text::tr("Ad")), 42, 918, 22, Weight::Bold, Shade::OnPrimary},
          SceneText{std::string(text::tr("Ad banner")), 340, 918, 24, Weight::Regular, Shade::Muted}};
}

void StandInAds::show_interstitial() {
  if (!interstitial_.show()) return;
  // The callback holds this object, so it must still exist when the box is answered.
  stack_.open(interstitial_ad(measure_), [this](std::size_t) { interstitial_.closed(); });
}

void StandInAds::add_banner() { banner_ = banner_strip(); }

}  // namespace korvana::overlay
