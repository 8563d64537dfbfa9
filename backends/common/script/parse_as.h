#pragma once
// Reading one value from a whole text, as the command line and the script language do.

#include <charconv>
#include <optional>
#include <string_view>

namespace korvana::common {

// The whole text read as one T (as std::from_chars reads it); nothing otherwise.
template <class T>
std::optional<T> parse_as(std::string_view text) {
  T value{};
  const char* const last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(text.data(), last, value);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace korvana::common
