#pragma once
// The save file as sync sees it, and a merged state written back into it.
//
// Reading: the day records in key order, each with its stored id and time or, for a day from
// before sync, the id of legacy_day_id(); the synced values that are stored and valid, each with
// its stamp (a value stored without one, from before sync, gets the stamp kUnstampedTime, older
// than any change made since); the counters received from other devices, plus this device's
// own: "Total" less the days' repetitions, every other counter and the sets already done of a
// day under way today (they join the day's record when it is completed, so a counter of them
// would shrink). A day under way from an earlier date is given up: its sets are in the counter.

#include <string>

#include "platform/date_time.h"
#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "sync/sync_state.h"

namespace korvana::sync {

inline constexpr double kUnstampedTime = 1;

// `now` tells a day under way today from one given up.
SyncState state_of_save(const storage::IniDocument& doc, platform::DateTime now);

// The key of the counter that keeps what "Total" held beyond the days before this history first
// synced: named after its first day, so that copies of one history (a backup restored on another
// device) share one such counter, whose largest value counts. Sets finished on two copies
// between the copy and their first sync are then counted once, never twice.
std::string before_sync_key(const SyncState& state, std::string_view device);

// The state of a save file that never synced, as it is once it has the id `device`: its changes
// are stamped as made by that device, and what "Total" holds beyond the days goes to a counter
// of its own (before_sync_key), so that this device's own counter starts from 0.
SyncState adopt(SyncState state, const std::string& device);

// Writes `merged` (this device's, from merge()) into the save file within one open: the day
// records rebuilt in order as keys 0 to n-1 with their ids and times, "Day", "Total" (with the
// sets of a day under way), the values
// with their stamps, the device id, the other devices' counters and the clock. Only what differs is changed,
// so a merge that brings nothing writes nothing.
void write_state(storage::IniFile& store, const SyncState& merged, platform::DateTime now);

// The same into a document: a copy of the save file's, worked out off the app loop and then put
// in the file's place (IniFile::set_document) while the file is still as copied.
void write_state(storage::IniDocument& doc, const SyncState& merged, platform::DateTime now);

}  // namespace korvana::sync
