#include "sync/local_state.h"

#include <cmath>
#include <unordered_map>

#include "backup/day_records.h"
#include "save/keys.h"
#include "save/save_file.h"
#include "sync/day_identity.h"
#include "sync/device_file.h"
#include "sync/merge.h"

namespace korvana::sync {
namespace {

using storage::IniDocument;
namespace keys = save::keys;

constexpr std::string_view kSave1 = "save1";

// A day with the record key it was read under, which write_state needs for the records its
// renumbering does not reach.
struct KeyedDay {
  std::string key;
  Day day;
};

// The day records in key order, each with its id and time.
std::vector<KeyedDay> local_days(const IniDocument& doc) {
  std::vector<KeyedDay> out;
  std::unordered_map<std::string, int> seen_of_date;
  for (backup::DayRecord& r : backup::day_records(doc)) {
    KeyedDay k;
    k.key = std::to_string(r.key);
    k.day.date = r.date.value_or(std::string(keys::kDateFallback));
    k.day.reps = std::isfinite(r.reps) && r.reps >= 0 ? r.reps : 0;
    // The first record of a date gets 0, the next 1. Records with a stored id are counted too, so
    // the places of the others do not shift when some have gained ids.
    const int place = seen_of_date[k.day.date]++;
    const auto id = doc.text(keys::kDayIdSection, k.key);
    k.day.id = id && !id->empty() ? std::string(*id) : legacy_day_id(k.day.date, place, k.day.reps);
    const auto time = doc.number(keys::kDayTimeSection, k.key);
    if (time && std::isfinite(*time)) k.day.completed = *time;
    out.push_back(std::move(k));
  }
  return out;
}

// The repetitions of the sets already done of a day under way today: in "Total", and in the
// day's record once it is completed, so in no counter meanwhile (a counter only grows). A day
// begun on another date is given up (the training screen starts a new one), so its sets count
// as finished outside a day: none here.
double reps_under_way(const IniDocument& doc, platform::DateTime now) {
  const auto today = platform::local_date(now);
  const auto date = doc.text(keys::kDayUnderWayDate.section, keys::kDayUnderWayDate.name);
  if (!today || !date || *date != platform::date_text(*today)) return 0;
  const auto reps = doc.number(keys::kDayUnderWayReps.section, keys::kDayUnderWayReps.name);
  return reps && *reps >= 0 && *reps <= 1000000 ? *reps : 0;
}

const IniDocument& document_of(const storage::IniFile& store) { return store.document(); }
const IniDocument& document_of(const IniDocument& doc) { return doc; }

// What write_state() writes, into an IniFile or a document.
template <class Store>
void write_into(Store& store, const SyncState& merged, platform::DateTime now) {
  const std::vector<KeyedDay> before = local_days(document_of(store));
  if (!merged.device.empty()) store.set_text(keys::kSyncDevice.section, keys::kSyncDevice.name, merged.device);
  for (std::size_t i = 0; i < merged.days.size(); ++i) {
    const Day& d = merged.days[i];
    const std::string key = std::to_string(i);
    store.set_text(keys::kDateSection, key, d.date);
    store.set_number(keys::kDailytotalSection, key, d.reps);
    store.set_text(keys::kDayIdSection, key, d.id);
    if (d.completed) {
      store.set_number(keys::kDayTimeSection, key, *d.completed);
    } else if (document_of(store).find(keys::kDayTimeSection, key)) {
      store.set_text(keys::kDayTimeSection, key, "");
    }
  }
  // Records above the rebuilt ones (only a file with gaps in its keys has them) keep the id they
  // were read with, so that they are not taken for further days.
  for (const KeyedDay& k : before) {
    const auto number = backup::parse_day_key(k.key);
    if (number && *number >= merged.days.size()) store.set_text(keys::kDayIdSection, k.key, k.day.id);
  }
  store.set_number(kSave1, keys::kDay.name, static_cast<double>(merged.days.size()));
  store.set_number(kSave1, keys::kTotal.name, total_of(merged) + reps_under_way(document_of(store), now));
  for (const auto& [name, v] : merged.values) {
    const save::SyncedKey* key = keys::synced_key(name);
    if (!key) continue;  // the readers keep only synced keys
    store.set_number(key->section, key->name, v.value);
    store.set_number(keys::kStampSection, name, v.stamp.time);
    store.set_text(keys::kStampDeviceSection, name, v.stamp.device == merged.device ? "" : v.stamp.device);
  }
  for (const auto& [key, count] : merged.counters) {
    if (key != merged.device) store.set_number(keys::kCountersSection, key, count);
  }
  const double clock = document_of(store).number(keys::kSyncClock.section, keys::kSyncClock.name).value_or(0);
  const double latest = latest_stamp(merged);
  if (!(std::isfinite(clock) && clock >= latest)) store.set_number(keys::kSyncClock.section, keys::kSyncClock.name, latest);
}

}  // namespace

SyncState state_of_save(const IniDocument& doc, platform::DateTime now) {
  SyncState s;
  const auto device = doc.text(keys::kSyncDevice.section, keys::kSyncDevice.name).value_or("");
  if (valid_device_id(device)) s.device = std::string(device);
  for (KeyedDay& k : local_days(doc)) s.days.push_back(std::move(k.day));
  for (const save::SyncedKey* key : keys::kSyncedKeys) {
    const auto value = doc.number(key->section, key->name);
    if (!value || !key->valid(*value)) continue;
    const std::string name(key->name);
    StampedValue v{*value, {kUnstampedTime, s.device}};
    const auto time = doc.number(keys::kStampSection, name);
    if (time && std::isfinite(*time) && *time >= 0) {
      v.stamp.time = *time;
      const auto by = doc.text(keys::kStampDeviceSection, name).value_or("");
      if (!by.empty()) v.stamp.device = std::string(by);
    }
    s.values.emplace(name, std::move(v));
  }
  double others = 0;
  doc.for_each_key([&](std::string_view section, std::string_view key, IniDocument::Value) {
    if (section != keys::kCountersSection || key == s.device) return;
    const auto count = doc.number(section, key);
    if (!count || !std::isfinite(*count) || *count <= 0) return;
    s.counters[std::string(key)] = *count;
    others += *count;
  });
  double days = 0;
  for (const Day& d : s.days) days += d.reps;
  const auto total = doc.number(kSave1, keys::kTotal.name).value_or(keys::kTotal.fallback);
  const double own = std::isfinite(total) ? total - days - others - reps_under_way(doc, now) : 0;
  if (own > 0) s.counters[s.device.empty() ? before_sync_key(s, "") : s.device] = own;
  return s;
}

// States whose first day has the same id get the same key, whatever the device. Only a state
// without days uses the device id, or none when that is empty too.
std::string before_sync_key(const SyncState& state, std::string_view device) {
  if (state.days.empty()) return "before-sync-" + std::string(device.empty() ? "none" : device);
  // The id of a day is a text of any bytes; the key keeps only what a key name can hold.
  std::string key = "before-sync-";
  for (char c : state.days.front().id) {
    key += (c == '=' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '_' : c;
  }
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
  return key;
}

// Gives a state without a device id its id, and returns one that has an id unchanged. The
// counter's key changes only when there are no days: before-sync-none then becomes a key ending in
// the new id.
SyncState adopt(SyncState state, const std::string& device) {
  if (!state.device.empty()) return state;
  const std::string unlinked = before_sync_key(state, "");
  // A map's keys cannot be changed in place, so the entry is taken out, renamed and put back.
  if (auto own = state.counters.extract(unlinked)) {
    own.key() = before_sync_key(state, device);
    state.counters.insert(std::move(own));
  }
  for (auto& [name, v] : state.values) {
    if (v.stamp.device.empty()) v.stamp.device = device;
  }
  state.device = device;
  return state;
}


void write_state(storage::IniFile& store, const SyncState& merged, platform::DateTime now) {
  save::SaveFile file(store);
  write_into(store, merged, now);
}

void write_state(IniDocument& doc, const SyncState& merged, platform::DateTime now) {
  write_into(doc, merged, now);
}

}  // namespace korvana::sync
