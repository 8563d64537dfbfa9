#include "save/sync_marks.h"

#include <cmath>
#include <limits>

namespace korvana::save {
namespace {

constexpr double kNoStamp = std::numeric_limits<double>::quiet_NaN();

void stamp(SaveFile& file, std::string_view name, platform::DateTime now) {
  file.write(NumberKey{keys::kStampSection, name, kNoStamp}, next_stamp(file, now));
  file.write(TextKey{keys::kStampDeviceSection, name, ""}, "");
}

}  // namespace

double next_stamp(SaveFile& file, platform::DateTime now) {
  const double last = file.read(keys::kSyncClock);
  const double wall = std::isfinite(now) ? std::floor(now * 1000) : 0;
  const double next = std::isfinite(last) ? std::max(wall, last + 1) : wall;
  file.write(keys::kSyncClock, next);
  return next;
}

void write_stamped(SaveFile& file, const NumberKey& key, double value, platform::DateTime now) {
  file.write(key, value);
  stamp(file, key.name, now);
}

void write_stamped(SaveFile& file, const DateTimeKey& key, platform::DateTime value,
                   platform::DateTime now) {
  file.write(key, value);
  stamp(file, key.name, now);
}

std::string new_day_id(platform::Random& random) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 16; ++i) id += kHex[random.below(16)];
  return id;
}

void write_day_identity(SaveFile& file, std::string_view day, std::string_view id,
                        platform::DateTime completed) {
  file.write(TextKey{keys::kDayIdSection, day, ""}, id);
  file.write(NumberKey{keys::kDayTimeSection, day, kNoStamp}, completed);
}

}  // namespace korvana::save
