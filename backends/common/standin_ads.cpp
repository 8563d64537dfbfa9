#include "common/standin_ads.h"

namespace korvana::overlay {

void StandInAds::load_interstitial() {
  if (status_ == "Showing") return;
  status_ = "Loading";
  frames_left_ = kLoadFrames;
}

void StandInAds::advance_frame() {
  if (status_ == "Loading" && --frames_left_ <= 0) status_ = "Ready";
}

void StandInAds::show_interstitial() {
  if (status_ != "Ready") return;
  status_ = "Showing";
  stack_.open(ChoiceBox(ChoiceBox::Style::FullScreen, "Advertisement",
                        "A full-screen ad would be shown here.\nThis computer has no ad network.",
                        {"Close"}, measure_),
              [this](std::size_t) { status_ = "Closed"; });
}

Scene StandInAds::banner() const {
  if (!banner_) return {};
  Scene s;
  s.push_back(SceneRect{kBanner, 0, Shade::Quiet});
  s.push_back(SceneRect{{12, 914, 72, 950}, 8, Shade::Ad});
  s.push_back(SceneText{"Ad", 42, 918, 22, true, Shade::OnPrimary});
  s.push_back(SceneText{"Ad banner", 340, 918, 24, false, Shade::Muted});
  return s;
}

}  // namespace korvana::overlay
