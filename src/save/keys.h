#pragma once
// Every key of "savedata.ini" with its one default, so every reader uses the same default.

#include <string_view>

namespace korvana::save {

inline constexpr std::string_view kFileName = "savedata.ini";

struct NumberKey {
  std::string_view section;
  std::string_view name;
  double fallback;
};

// A date-time whose default is the current date-time at the moment of reading.
struct DateTimeKey {
  std::string_view section;
  std::string_view name;
};

namespace keys {
inline constexpr NumberKey kProgress{"save1", "Progress", 111};
inline constexpr NumberKey kTotal{"save1", "Total", 0};
inline constexpr NumberKey kDay{"save1", "Day", 0};
inline constexpr NumberKey kFirsttime{"save1", "Firsttime", 1};
inline constexpr DateTimeKey kNextworkout{"save1", "Nextworkout"};
// The colour theme chosen on the settings screen: 0 system, 1 light, 2 dark.
inline constexpr NumberKey kTheme{"Appearance", "Theme", 0};

// Day records: one per completed training day, keyed by the days completed before it.
inline constexpr std::string_view kDateSection = "Date";
inline constexpr std::string_view kDateFallback = "None";
inline constexpr std::string_view kDailytotalSection = "Dailytotal";
inline constexpr double kDailytotalFallback = 0;
}  // namespace keys

}  // namespace korvana::save
