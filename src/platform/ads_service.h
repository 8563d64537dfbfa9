#pragma once

#include <string>
#include <string_view>

namespace korvana::platform {

// The ad unit identifiers of one operating system.
struct AdUnits {
  std::string banner;
  std::string interstitial;
};

// The interstitial's status, as the app reads the service's status text.
enum class InterstitialStatus { Ready, NotReady };

// Exactly "Ready" is Ready; any other text is not.
InterstitialStatus interstitial_status_from(std::string_view text);

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void init(const AdUnits& units) = 0;
  // Adds the banner; size and place are the service's.
  virtual void add_banner() = 0;
  virtual void load_interstitial() = 0;
  // "Ready" once the interstitial has loaded and can be shown.
  virtual std::string interstitial_status() = 0;
  virtual void show_interstitial() = 0;
};

}  // namespace korvana::platform
