/*
 * Turns repetition counts, newest first, into the geometry of the history chart. bars_of takes its
 * scale from scale_of, which rounds up the most that spread_of finds; they share the slice from
 * shown() and the filter in charted(), so no bar rises above the top. WeeklySums prepares the
 * weekly counts from single days.
 */
#include "records/chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvana::records::chart {
namespace {

std::span<const double> shown(std::span<const double> values, const Slots& slots) {
  return values.first(std::min<std::size_t>(values.size(), static_cast<std::size_t>(slots.count)));
}

// The x of the centre of slot `slot`, 0 at the left.
double centre_of(int slot, const Slots& slots) { return kX0 + slots.width * (slot + 0.5); }

}  // namespace

double charted(double reps) { return std::isfinite(reps) && reps > 0 ? reps : 0; }

double round_top(double most) {
  // Negated so that NaN also gives 0.
  if (!(most > 0)) return 0;
  for (double even = 2; even < 10; even += 2) {
    if (most <= even) return even;
  }
  for (int exponent = 1; exponent <= std::numeric_limits<double>::max_exponent10; ++exponent) {
    for (const double step : {1.0, 2.0, 5.0}) {
      const double top = step * std::pow(10.0, exponent);
      // 2e308 overflows to infinity, so a `most` above 1e308 finds no top here.
      if (std::isfinite(top) && most <= top) return top;
    }
  }
  return most;
}

double scale_of(std::span<const double> values, const Slots& slots) {
  return round_top(spread_of(values, slots).most);
}

Bars bars_of(std::span<const double> values, const Slots& slots) {
  Bars out;
  const double scale = scale_of(values, slots);
  if (scale <= 0) return out;
  const std::span<const double> in_view = shown(values, slots);
  // Value j places before the newest stands in slot slots.count - 1 - j.
  for (std::size_t j = 0; j < in_view.size(); ++j) {
    // With a scale of 50, 30 repetitions give 100 * 30 / 50 = 60, so the bar starts at y = 358.
    const double h = (kBottom - kTop) * charted(in_view[j]) / scale;
    if (h <= 0) continue;
    const double x = centre_of(slots.count - 1 - static_cast<int>(j), slots) - slots.bar / 2;
    // Bars are packed by out.count while x follows j: an empty slot leaves a gap on screen, none
    // in the array.
    out.bars[static_cast<std::size_t>(out.count++)] = {x, kBottom - h, slots.bar, h};
  }
  return out;
}

Spread spread_of(std::span<const double> values, const Slots& slots) {
  Spread out;
  for (const double v : shown(values, slots)) {
    const double reps = charted(v);
    if (reps <= 0) continue;
    // The first counted value replaces the initial 0, which would otherwise win every min.
    out.least = out.count == 0 ? reps : std::min(out.least, reps);
    out.most = std::max(out.most, reps);
    ++out.count;
  }
  return out;
}

DatePlaces date_places(int first_slot, int last_slot, const Slots& slots) {
  const double least = kX0 - kDateOverhang + kDateRoom / 2;
  const double most = kX1 + kDateOverhang - kDateRoom / 2;
  DatePlaces out;
  out.last = std::clamp(centre_of(last_slot, slots), least, most);
  out.both = first_slot != last_slot;
  if (out.both) out.first = std::clamp(std::min(centre_of(first_slot, slots), out.last - kDateRoom), least, most);
  return out;
}

WeeklySums::WeeklySums(const platform::CivilDate& today, int first_weekday)
    : today_(platform::day_number(today)) {
  // The added 7 keeps the remainder from going negative: weekday 0 in a week starting on 6 gives
  // -6, then 1.
  const long long into_week = ((platform::weekday_of(today) - first_weekday) % 7 + 7) % 7;
  first_ = today_ - into_week - 7 * (kWeeks - 1);
}

bool WeeklySums::add(const platform::CivilDate& date, double reps) {
  const long long day = platform::day_number(date);
  if (day < first_) return false;
  // Still true, so that the reader goes on to older days.
  if (day > today_ || charted(reps) <= 0) return true;
  const auto week = static_cast<std::size_t>((day - first_) / 7);
  // Weeks count from the oldest but sums_ is newest first: 10 days after first_ is week 1, index
  // 51.
  sums_[kWeeks - 1 - week] += charted(reps);
  ++days_;
  return true;
}

}  // namespace korvana::records::chart
