/*
 * Starts the banner and the interstitial's loading on creation, then polls on each step until the
 * interstitial has been shown once.
 */
#include "services/ad_control.h"

#include <algorithm>

namespace korvana::services {

void AdControl::ensure(core::AppContext& ctx) {
  auto live = ctx.runtime.live();
  // Matches by type, not by name, among the controllers of the whole runtime.
  bool alive = std::any_of(live.begin(), live.end(), [](const rt::Controller* c) {
    return dynamic_cast<const AdControl*>(c) != nullptr;
  });
  if (!alive) ctx.runtime.create<AdControl>(ctx);
}

void AdControl::on_create() {
  bool ios = platform().device.os() == platform::OsKind::Ios;
  platform().ads.init(ios ? ctx().addresses.ad_units_ios : ctx().addresses.ad_units_other);
  platform().ads.add_banner();
  platform().ads.load_interstitial();
  shown_ = false;
}

void AdControl::on_step() {
  // Once set, this ends the polling for the rest of the controller's life.
  if (shown_) return;
  if (platform::interstitial_status_from(platform().ads.interstitial_status()) ==
      platform::InterstitialStatus::Ready) {
    platform().ads.show_interstitial();
    shown_ = true;
  }
}

}  // namespace korvana::services
