#pragma once
// What the screens write so that sync can tell changes and days apart: a change stamp beside
// each synced single value, and an id and completion time beside each day record.

#include <string>
#include <string_view>

#include "platform/date_time.h"
#include "platform/random.h"
#include "save/save_file.h"

namespace korvana::save {

// The next change stamp: milliseconds since 1970 UTC by `now`, but always above every stamp
// issued or seen before ("Clock"), so a clock set back never makes a change look older. Stores
// it as the new "Clock".
double next_stamp(SaveFile& file, platform::DateTime now);

// Writes the synced value and stamps the change as made on this device: the only writer of a
// SyncedKey.
void write_stamped(SaveFile& file, const SyncedKey& key, double value, platform::DateTime now);

// A new day id: 16 lower-case hex digits, 64 bits drawn from `random` mixed with the completion
// time, so that runs made with one seed (headless) give the same ids, as they give the same
// sayings, while two devices whose days are done at different moments never share one.
std::string new_day_id(platform::Random& random, platform::DateTime completed);

// Stores the id and the completion time (UTC) of the day record under `day`.
void write_day_identity(SaveFile& file, std::string_view day, std::string_view id,
                        platform::DateTime completed);

}  // namespace korvana::save
