#pragma once
// The words the settings and sync screens use for the state of sync.

#include <string>

#include "platform/date_time.h"
#include "sync/synchronizer.h"

namespace korvana::settings {

// "25/12/2026 18:05", local time, the date as the language in force writes it; empty for a
// time that is no date.
std::string when_text(platform::DateTime t);
// The settings screen's line beside the Sync button: "Sync: not linked", "Sync: synced 18:05"
// (today; "Sync: synced 24/12" before), "Sync: failed".
std::string sync_caption(const sync::Synchronizer& s, bool linked, platform::DateTime now);
// The sync screen's account of the last sync: when, how many devices and days, what it took from
// the folder and which files it skipped (three names at most); or its failure.
std::string last_sync_text(const sync::Synchronizer& s);

}  // namespace korvana::settings
