/*
 * Joins the states of several devices into one, in memory alone. merge() walks the states once in
 * the order given, gathers days by id and values and counters by name, then sorts the days. That
 * order settles the device id, the record of a repeated day and a tie of equal stamps.
 */
#include "sync/merge.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_set>

#include "sync/day_identity.h"

namespace korvana::sync {

// Equal times go to the device id that sorts later, so devices merging the same stamps agree on
// the winner.
bool later(const Stamp& a, const Stamp& b) {
  return std::tie(a.time, a.device) > std::tie(b.time, b.device);
}

void sort_days(std::vector<Day>& days) {
  // Each day's place in the order is worked out once, not in every comparison.
  struct Keyed {
    double time;
    int place;
    Day day;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(days.size());
  for (Day& d : days) {
    // A day with neither a time nor a date that start_of_date() accepts keeps this and sorts
    // first.
    double time = -std::numeric_limits<double>::infinity();
    int place = 0;
    if (d.completed) {
      time = *d.completed;
    } else {
      if (const auto start = start_of_date(d.date)) time = *start;
      place = legacy_place(d.id).value_or(0);
    }
    keyed.push_back({time, place, std::move(d)});
  }
  // The id is compared last, so days equal in time and place get one order whichever state they
  // came from.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return std::tie(a.time, a.place, a.day.id) < std::tie(b.time, b.place, b.day.id);
  });
  for (std::size_t i = 0; i < days.size(); ++i) days[i] = std::move(keyed[i].day);
}

SyncState merge(std::span<const SyncState> states) {
  SyncState out;
  if (states.empty()) return out;
  out.device = states.front().device;
  std::unordered_set<std::string> ids;
  for (const SyncState& s : states) {
    for (const Day& d : s.days) {
      if (ids.insert(d.id).second) out.days.push_back(d);
    }
    for (const auto& [name, v] : s.values) {
      auto [at, added] = out.values.try_emplace(name, v);
      if (!added && later(v.stamp, at->second.stamp)) at->second = v;
    }
    for (const auto& [key, count] : s.counters) {
      auto [at, added] = out.counters.try_emplace(key, count);
      // Counts of 12 and 15 under one key give 15, not 27, so merging the same state again adds
      // nothing.
      if (!added) at->second = std::max(at->second, count);
    }
  }
  sort_days(out.days);
  return out;
}

SyncState giving_way(SyncState own, std::span<const SyncState> folder) {
  std::erase_if(own.values, [&](const auto& value) {
    return std::any_of(folder.begin(), folder.end(),
                       [&](const SyncState& s) { return s.values.contains(value.first); });
  });
  return own;
}

double total_of(const SyncState& state) {
  // Two days of 10 repetitions and one counter of 12 give 32.
  double total = 0;
  for (const Day& d : state.days) total += d.reps;
  for (const auto& [key, count] : state.counters) total += count;
  return total;
}

double latest_stamp(const SyncState& state) {
  double latest = 0;
  for (const auto& [name, v] : state.values) latest = std::max(latest, v.stamp.time);
  return latest;
}

}  // namespace korvana::sync
