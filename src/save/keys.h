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
// The language chosen on the settings screen: system, or a language's code (en, de, pt-BR ...).
inline constexpr TextKey kLanguage{"Appearance", "Language", "system"};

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

// Beside each day record, under the same key: the day's id (a text that names the day on every
// device) and its completion time (seconds since 1970-01-01 UTC). A record without them is a day
// from before sync; sync gives it an id of its date, reps and place among that date's days.
inline constexpr std::string_view kDayIdSection = "Dayid";
inline constexpr std::string_view kDayTimeSection = "Daytime";

// Sync's own state. "Device": this device's id, empty until its first sync. "Clock": the latest
// change stamp issued or seen (milliseconds since 1970 UTC); stamps never go back.
inline constexpr TextKey kSyncDevice{"Sync", "Device", ""};
inline constexpr NumberKey kSyncClock{"Sync", "Clock", 0};
// The link to the user's WebDAV folder: its address and the user name, empty when not linked.
// The password is never in the save file.
inline constexpr TextKey kSyncServer{"Synclink", "Server", ""};
inline constexpr TextKey kSyncUser{"Synclink", "User", ""};
// The change stamp of each synced single value, under the value's key name ("Progress",
// "Firsttime", "Nextworkout"), and the device that made the change ("" for this device). A value
// without a stamp was never set by the user on this device.
inline constexpr std::string_view kStampSection = "Syncstamp";
inline constexpr std::string_view kStampDeviceSection = "Syncstampdevice";
// Repetitions finished outside the training days, per device id, as last received from the
// other devices (this device's own share is worked out from "Total").
inline constexpr std::string_view kCountersSection = "Synccounters";
}  // namespace keys

}  // namespace korvana::save
