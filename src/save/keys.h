#pragma once
// Every key of "savedata.ini" with its one default, so every reader uses the same default.

#include <cstddef>
#include <iterator>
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

// A value that sync carries between the user's devices, under its key name. Its only writer is
// write_stamped (sync_marks.h), which stamps each change, so SaveFile has no write() for it;
// `valid` is the one check of a value that sync reads, from the save file or a device file.
struct SyncedKey {
  std::string_view section;
  std::string_view name;
  double fallback;  // NaN for a date-time, whose default is the moment of reading
  bool (*valid)(double value);
};

// The checks of synced values; each is false for a number that is not finite.
bool valid_progress_code(double value);  // one of the 72 codes (core/progress_code.h)
bool valid_flag(double value);           // 0 or 1
bool valid_date_time(double value);      // seconds since 1970 UTC
bool valid_rest_length(double value);    // a choice of core/rest_choice.h, 0 the plan's

namespace keys {
inline constexpr NumberKey kTotal{"save1", "Total", 0};
inline constexpr NumberKey kDay{"save1", "Day", 0};

// Every synced value, one line each: KEY(constant, section, name, default, check). The
// constants and the list kSyncedKeys (what sync carries) are made from it.
#define KORVANA_SYNCED_KEYS(KEY)                                                           \
  KEY(kProgress, "save1", "Progress", 111, valid_progress_code)                            \
  KEY(kFirsttime, "save1", "Firsttime", 1, valid_flag)                                     \
  KEY(kNextworkout, "save1", "Nextworkout", std::numeric_limits<double>::quiet_NaN(), valid_date_time) \
  KEY(kRestLength, "Rest", "Restlength", 0, valid_rest_length)

#define KORVANA_SYNCED_KEY_CONSTANT(constant, section, name, fallback, check) \
  inline constexpr SyncedKey constant{section, name, fallback, check};
KORVANA_SYNCED_KEYS(KORVANA_SYNCED_KEY_CONSTANT)
#undef KORVANA_SYNCED_KEY_CONSTANT
#define KORVANA_SYNCED_KEY_ADDRESS(constant, section, name, fallback, check) &constant,
inline constexpr const SyncedKey* kSyncedKeys[] = {KORVANA_SYNCED_KEYS(KORVANA_SYNCED_KEY_ADDRESS)};
#undef KORVANA_SYNCED_KEY_ADDRESS

// Sync keeps each value's stamp under its name alone, so no two synced values share one.
consteval bool synced_names_differ() {
  for (std::size_t a = 0; a < std::size(kSyncedKeys); ++a) {
    for (std::size_t b = 0; b < a; ++b) {
      if (kSyncedKeys[a]->name == kSyncedKeys[b]->name) return false;
    }
  }
  return true;
}
static_assert(synced_names_differ(), "two synced values share a name");

// The synced key of that name; nothing for another name.
constexpr const SyncedKey* synced_key(std::string_view name) {
  for (const SyncedKey* k : kSyncedKeys) {
    if (k->name == name) return k;
  }
  return nullptr;
}
// The colour theme chosen on the settings screen: 0 system, 1 light, 2 dark.
inline constexpr NumberKey kTheme{"Appearance", "Theme", 0};
// The language chosen on the settings screen: system, or a language's code (en, de, pt-BR ...).
inline constexpr TextKey kLanguage{"Appearance", "Language", "system"};
// The Coach screen's voice: 1 speaks the training day's cues aloud, anything else is off.
inline constexpr NumberKey kCoachVoice{"Coach", "Voice", 0};
// The reminders of this device (never synced): Mode 0 after each training day, 1 on the chosen
// days, 2 off; Days the chosen weekdays as bits (1 Monday ... 64 Sunday); Time the minutes after
// midnight. NaN defaults: reminder_setting.h keeps the defaults and checks every value.
inline constexpr NumberKey kRemindersMode{"Reminders", "Mode", std::numeric_limits<double>::quiet_NaN()};
inline constexpr NumberKey kRemindersDays{"Reminders", "Days", std::numeric_limits<double>::quiet_NaN()};
inline constexpr NumberKey kRemindersTime{"Reminders", "Time", std::numeric_limits<double>::quiet_NaN()};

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
// The change stamp of each synced single value (kSyncedKeys), under the value's key name, and the device that made the change ("" for this device). A value
// without a stamp was never set by the user on this device.
inline constexpr std::string_view kStampSection = "Syncstamp";
inline constexpr std::string_view kStampDeviceSection = "Syncstampdevice";
// Repetitions finished outside the training days, per device id, as last received from the
// other devices (this device's own share is worked out from "Total").
inline constexpr std::string_view kCountersSection = "Synccounters";
}  // namespace keys

}  // namespace korvana::save
