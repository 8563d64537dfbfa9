#include "common/standins/standin_ads.h"

#include "text/translate.h"

namespace korvana::overlay {

ChoiceBox interstitial_ad(const TextMeasure& measure) {
  return ChoiceBox(ChoiceBox::Style::FullScreen, std::string(text::tr("Advertisement")),
                   std::string(text::tr("A full-screen ad would be shown here.\nThis computer has no ad network.")),
                   {std::string(text::tr("Close"))}, measure);
}

Scene banner_strip(const TextMeasure& measure) {
  Scene s{SceneRect{StandInAds::kBanner, 0, Shade::Quiet}};
  // TRANSLATORS: the mark on an ad, as short as the language allows ("Ad").
  add_tag(s, {{12, 914, 72, 950}, std::string(text::tr("Ad")), 918, 22}, measure);
  s.push_back(SceneText{std::string(text::tr("Ad banner")), 340, 918, 24, Weight::Regular, Shade::Muted});
  return s;
}

void StandInAds::show_interstitial() {
  if (!interstitial_.show()) return;
  stack_.open(interstitial_ad(measure_), [this](std::size_t) { interstitial_.closed(); });
}

void StandInAds::add_banner() {
  banner_added_ = true;
  banner_language_ = text::language();
  banner_ = banner_strip(measure_);
}

// Made again when the language changed since, so that a switch of language shows at once.
const Scene& StandInAds::banner() {
  if (banner_added_ && banner_language_ != text::language()) {
    banner_language_ = text::language();
    banner_ = banner_strip(measure_);
  }
  return banner_;
}

}  // namespace korvana::overlay
