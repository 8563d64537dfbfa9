#pragma once
// Which addresses a backend hands to the system's browser.

#include <string_view>

namespace korvana::common {

// Whether the address may be opened: http or https, a host, and no spaces or control characters.
bool openable_address(std::string_view url);

}  // namespace korvana::common
