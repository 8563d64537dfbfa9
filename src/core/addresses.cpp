/*
 * Builds the app's addresses by starting from the defaults in the struct and letting the settings
 * file replace them one at a time. The file is opened before the first lookup, and each lookup
 * stands alone, so a file may set just some of the keys.
 */
#include "core/addresses.h"

namespace korvana::core {
namespace {

void override_text(const storage::IniFile& file, std::string_view section, std::string_view key,
                   std::string& value) {
  // A key that is not found leaves value untouched, which keeps its default.
  if (auto stored = file.text(section, key)) value = *stored;
}

}  // namespace

Addresses load_addresses(storage::IniFile& file) {
  Addresses s;
  file.open();
  override_text(file, "store", "full_version_url", s.full_version_url);
  override_text(file, "store", "more_apps_url_ios", s.more_apps_url_ios);
  override_text(file, "store", "more_apps_url_other", s.more_apps_url_other);
  override_text(file, "store", "share_picture_url", s.share_picture_url);
  override_text(file, "store", "app_store_url", s.app_store_url);
  override_text(file, "ad_units_ios", "banner", s.ad_units_ios.banner);
  override_text(file, "ad_units_ios", "interstitial", s.ad_units_ios.interstitial);
  override_text(file, "ad_units_other", "banner", s.ad_units_other.banner);
  override_text(file, "ad_units_other", "interstitial", s.ad_units_other.interstitial);
  return s;
}

}  // namespace korvana::core
