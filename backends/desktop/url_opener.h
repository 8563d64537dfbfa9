#pragma once
// Opens addresses with the desktop's opener (xdg-open), the address passed as one argument.
// Only http:// and https:// addresses are opened; anything else is refused and ignored.

#include <string_view>

#include "desktop/launcher.h"
#include "platform/browser.h"

namespace korvana::desktop {

// Whether the address is one the desktop opens: http or https, a host, and no spaces or control
// characters.
bool openable_address(std::string_view url);

class UrlOpener final : public platform::Browser {
 public:
  explicit UrlOpener(Launcher& launcher) : launcher_(launcher) {}
  void open_url(std::string_view url) override;

 private:
  Launcher& launcher_;
};

}  // namespace korvana::desktop
