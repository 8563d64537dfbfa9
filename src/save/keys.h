#pragma once
// Every key of "savedata.ini" with its one default, so every reader uses the same default.

#include <limits>
#include <string_view>

namespace korvana::save {

inline constexpr std::string_view kFileName = "savedata.ini";

struct NumberKey {
  std::string_view section;
  std::string_view name;
  double fallback;
};

// A text key: its value as stored, quoted or not.
struct TextKey {
  std::string_view section;
  std::string_view name;
  std::string_view fallback;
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

// The training day under way: the date it was begun on (its date text), the set that comes
// next and the repetitions of its sets already done. A missing or unreadable value reads as
// no day under way.
inline constexpr TextKey kDayUnderWayDate{"Dayunderway", "Date", ""};
inline constexpr NumberKey kDayUnderWaySet{"Dayunderway", "Set",
                                           std::numeric_limits<double>::quiet_NaN()};
inline constexpr NumberKey kDayUnderWayReps{"Dayunderway", "Reps",
                                            std::numeric_limits<double>::quiet_NaN()};

// Day records: one per completed training day, keyed by the days completed before it.
inline constexpr std::string_view kDateSection = "Date";
inline constexpr std::string_view kDateFallback = "None";
inline constexpr std::string_view kDailytotalSection = "Dailytotal";
inline constexpr double kDailytotalFallback = 0;
}  // namespace keys

}  // namespace korvana::save
