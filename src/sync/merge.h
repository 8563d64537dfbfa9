#pragma once
// The merge of what several devices hold: a pure function of their states.
//
// - Days: the union by id (the first state that holds an id gives its record), in order of
//   completion time; a day from before sync, which has none, sorts at the start of its date.
// - Single values: each one by itself, the later change stamp wins; a value no state set stays
//   unset.
// - Counters: the largest value seen under each key (each device's own counter only grows, so
//   the largest is the newest). "Total" is the days' repetitions plus every counter, so the same
//   history on two devices counts once and no set counts twice.

#include <span>

#include "sync/sync_state.h"

namespace korvana::sync {

// `states[0]` is this device: the result carries its device id.
SyncState merge(std::span<const SyncState> states);

// This device's state at its first sync with a folder (the folder holds no file of it yet): each
// value that one of the folder's states holds is dropped, so the folder's values win over what
// was set here before, whatever the stamps; the days and counters stay, and a value the folder
// lacks stands.
SyncState giving_way(SyncState own, std::span<const SyncState> folder);

// The days sorted as merge() orders them.
void sort_days(std::vector<Day>& days);

// The repetitions of the days plus every counter: "Total" after a merge.
double total_of(const SyncState& state);

// The largest stamp time among the values, 0 without values.
double latest_stamp(const SyncState& state);

}  // namespace korvana::sync
