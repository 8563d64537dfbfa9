/*
 * Keeps the marks that go with stored values, all through a SaveFile the caller has open. A synced
 * write stores the value, then takes the next tick of one shared clock as its stamp; day records
 * get an id and a time and leave that clock alone.
 */
#include "save/sync_marks.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace korvana::save {
namespace {

// Only fills the fallback of the keys built here, which write() does not look at.
constexpr double kNoStamp = std::numeric_limits<double>::quiet_NaN();

void stamp(SaveFile& file, std::string_view name, platform::DateTime now) {
  file.write(NumberKey{keys::kStampSection, name, kNoStamp}, next_stamp(file, now));
  // Rewritten with each stamp, so a device entry from an earlier change cannot stay beside the new
  // one.
  file.write(TextKey{keys::kStampDeviceSection, name, ""}, "");
}

}  // namespace

double next_stamp(SaveFile& file, platform::DateTime now) {
  const double last = file.read(keys::kSyncClock);
  const double wall = std::isfinite(now) ? std::floor(now * 1000) : 0;
  // With 5000 stored, a wall time of 4200 gives 5001 and one of 9000 gives 9000.
  const double next = std::isfinite(last) ? std::max(wall, last + 1) : wall;
  file.write(keys::kSyncClock, next);
  return next;
}

void write_stamped(SaveFile& file, const SyncedKey& key, double value, platform::DateTime now) {
  file.store_.set_number(key.section, key.name, value);
  stamp(file, key.name, now);
}

std::string new_day_id(platform::Random& random, platform::DateTime completed) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = bits << 16 | random.below(1 << 16);
  // The comparisons bound the value before it is converted (false for NaN).
  const double ms = std::floor(completed * 1000);
  // A time that is negative, NaN or too large counts as 0, which leaves the random bits unchanged.
  std::uint64_t time = ms >= 0 && ms < 9.2e18 ? static_cast<std::uint64_t>(ms) : 0;
  // splitmix64's finaliser, so that nearby times change every digit.
  time = (time ^ (time >> 30)) * 0xbf58476d1ce4e5b9ULL;
  time = (time ^ (time >> 27)) * 0x94d049bb133111ebULL;
  bits ^= time ^ (time >> 31);
  constexpr char kHex[] = "0123456789abcdef";
  std::string id(16, '0');
  // Filled from the right, lowest four bits first, so small values keep their leading zeros.
  for (int i = 15; i >= 0; --i, bits >>= 4) id[static_cast<std::size_t>(i)] = kHex[bits & 15];
  return id;
}

void write_day_identity(SaveFile& file, std::string_view day, std::string_view id,
                        platform::DateTime completed) {
  file.write(TextKey{keys::kDayIdSection, day, ""}, id);
  file.write(NumberKey{keys::kDayTimeSection, day, kNoStamp}, completed);
}

}  // namespace korvana::save
