#pragma once
// Opens addresses with the desktop's opener (xdg-open), the address passed as one argument.
// Only http:// and https:// addresses with a host are opened (common/openable_address.h);
// anything else is ignored.

#include <string_view>

#include "desktop/launcher.h"
#include "platform/browser.h"

namespace korvana::desktop {

class UrlOpener final : public platform::Browser {
 public:
  explicit UrlOpener(Launcher& launcher) : launcher_(launcher) {}
  void open_url(std::string_view url) override;

 private:
  Launcher& launcher_;
};

}  // namespace korvana::desktop
