#pragma once
// The app's configuration: store, share and ad addresses. Every setting has a built-in default;
// a settings file overrides any of them (see docs/settings.md).

#include <string>

#include "platform/ads_service.h"
#include "storage/ini_file.h"

namespace korvana::core {

struct Addresses {
  std::string full_version_url = "https://korvana.app/store/full-version";
  std::string more_apps_url_ios = "https://korvana.app/store/more-apps-ios";
  std::string more_apps_url_other = "https://korvana.app/store/more-apps";
  std::string share_picture_url = "https://korvana.app/share/picture.png";
  std::string app_store_url = "https://korvana.app/store";
  platform::AdUnits ad_units_ios{"korvana-ios-banner", "korvana-ios-interstitial"};
  platform::AdUnits ad_units_other{"korvana-banner", "korvana-interstitial"};
};

// The defaults overridden by what the file holds: section [store] for the addresses,
// [ad_units_ios] and [ad_units_other] with keys banner and interstitial.
Addresses load_addresses(storage::IniFile& file);

}  // namespace korvana::core
