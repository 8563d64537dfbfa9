#pragma once
// What one device holds, as sync sees it: its training days with ids and times, its synced
// single values with their change stamps, and the repetitions finished outside training days
// per device. A device file holds one of these; so does the save file, read by local_state.h.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvana::sync {

struct Day {
  std::string id;                    // the same on every device
  std::string date;                  // the date text as the record pages show it
  double reps = 0;                   // finite, from 0
  std::optional<double> completed;   // seconds since 1970 UTC; nothing for a day from before sync
  bool operator==(const Day&) const = default;
};

// A change stamp: milliseconds since 1970 UTC from a clock that never goes back, and the device
// that made the change. The later stamp wins; equal times go to the larger device id.
struct Stamp {
  double time = 0;
  std::string device;
  bool operator==(const Stamp&) const = default;
};
bool later(const Stamp& a, const Stamp& b);

struct StampedValue {
  double value = 0;
  Stamp stamp;
  bool operator==(const StampedValue&) const = default;
};

struct SyncState {
  std::string device;  // the device's id; empty for a save file that never synced
  // In the order of the record keys: by completion time (see merge.h).
  std::vector<Day> days;
  // By the names of the synced keys (save::keys::kSyncedKeys). A value the device never set is not here; one that is here always wins over one that is not.
  std::map<std::string, StampedValue> values;
  // Repetitions finished outside training days (sets of days never completed, and what the
  // total held before sync began), per device id or "before-sync-..." key. Each only grows.
  std::map<std::string, double> counters;
  bool operator==(const SyncState&) const = default;
};

}  // namespace korvana::sync
