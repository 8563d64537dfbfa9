#pragma once
// A device file: what one device holds, as JSON, in the folder "Korvana/" on the server, named
// "<device id>.json" and written only by that device.
//
// {"format": "korvana-sync", "version": 1, "device": "<id>",
//  "days": [{"id": "…", "date": "1/2/2025", "reps": 10, "completed": 1738404000.5}, …],
//  "values": {"Progress": {"value": 212, "stamp": 1738404000500, "device": "<id>"}, …},
//  "counters": {"<id>": 12, …}}
//
// "completed" is null for a day from before sync. The format in full: docs/sync.md.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "sync/sync_state.h"

namespace korvana::sync {

inline constexpr std::string_view kDeviceFileFormat = "korvana-sync";
inline constexpr int kDeviceFileVersion = 1;
// The largest file of the folder a device reads (a larger one is skipped) and so the largest it
// writes: 16 MiB.
inline constexpr std::size_t kLargestDeviceFile = std::size_t{16} << 20;

std::string write_device_file(const SyncState& state);

// Reads a whole device file and checks every part of it: the format and version, each field's
// type, days with unique ids and reps that are finite numbers from 0, valid values, counters
// from 0. A failure's message says in a sentence what is wrong. Members it does not know are
// ignored.
platform::Result<SyncState> read_device_file(std::string_view text);

// A device id as device files and the save file keep it: 1 to 64 letters, digits, '-' or '_'.
bool valid_device_id(std::string_view id);

}  // namespace korvana::sync
