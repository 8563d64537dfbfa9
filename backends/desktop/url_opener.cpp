#include "desktop/url_opener.h"

#include <string>

#include "common/openable_address.h"

namespace korvana::desktop {

void UrlOpener::open_url(std::string_view url) {
  if (!common::openable_address(url)) return;
  launcher_.launch({"xdg-open", std::string(url)});
}

}  // namespace korvana::desktop
