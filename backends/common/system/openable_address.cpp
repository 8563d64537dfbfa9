/*
 * Judges an address by its text alone, without looking anything up.
 */
#include "common/system/openable_address.h"

#include <algorithm>
#include <cctype>

namespace korvana::common {
namespace {

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == p;
         });
}

}  // namespace

bool openable_address(std::string_view url) {
  std::string_view rest;
  if (starts_with_nocase(url, "https://")) {
    rest = url.substr(8);
  } else if (starts_with_nocase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char ch) {
    // Without the cast, bytes of UTF-8 text could be negative where char is signed, and would be
    // refused as control characters.
    auto c = static_cast<unsigned char>(ch);
    return c <= 0x20 || c == 0x7f;
  });
}

}  // namespace korvana::common
