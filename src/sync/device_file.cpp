/*
 * Turns a SyncState into the JSON text of a device file and such a text back into a SyncState.
 * Writing builds the whole document in memory and prints it once. Reading checks the header first,
 * then hands each of the three parts to its own reader, and the first problem found ends the read
 * with a sentence saying what is wrong. No partly read state reaches the caller.
 */
#include "sync/device_file.h"

#include <cmath>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "save/keys.h"
#include "storage/ini_document.h"

namespace korvana::sync {
namespace {

using Json = nlohmann::ordered_json;
using platform::Result;
using platform::Status;

Status refuse(std::string why) { return Status(Status::Code::Other, std::move(why)); }

// Prints whole numbers without a fraction, so 12.0 comes out as 12. The limit of 2^53 also keeps
// the cast to int64_t in range, and infinities fail it. Negative zero stays a double, since an
// integer would lose its sign.
Json number_json(double v) {
  constexpr double kMaxExact = 9007199254740992.0;  // 2^53
  if (std::floor(v) == v && std::fabs(v) <= kMaxExact && !(v == 0 && std::signbit(v))) {
    return static_cast<std::int64_t>(v);
  }
  return v;
}

// Accepts JSON integers and fractions alike; a string, a boolean or null gives nothing, so callers
// treat a wrong type and a missing number the same way.
std::optional<double> finite(const Json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

// Returns the problem, or nothing when the whole list was read. On a problem `out` may already
// hold the earlier days, so the caller must drop it.
std::optional<std::string> read_days(const Json& days, std::vector<Day>& out) {
  if (!days.is_array()) return "\"days\" is not a list";
  std::unordered_set<std::string> ids;
  out.reserve(days.size());
  for (std::size_t i = 0; i < days.size(); ++i) {
    const Json& d = days[i];
    // Counted from 1 for the reader of the message: index 0 is "entry 1".
    const std::string entry = "entry " + std::to_string(i + 1) + " of \"days\"";
    if (!d.is_object()) return entry + " is not an object";
    Day day;
    const auto id = d.find("id");
    if (id == d.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
      return entry + " has no text \"id\"";
    }
    day.id = id->get<std::string>();
    // insert() reports false in `second` when the id is already in the set, so one pass finds
    // duplicates wherever they stand in the list.
    if (!ids.insert(day.id).second) return "the day \"" + day.id + "\" appears twice in \"days\"";
    const auto date = d.find("date");
    if (date == d.end() || !date->is_string()) return entry + " has no text \"date\"";
    day.date = date->get<std::string>();
    const auto reps = d.find("reps");
    const auto n = reps == d.end() ? std::nullopt : finite(*reps);
    if (!n || *n < 0) return entry + " has no \"reps\" that is a finite number from 0";
    day.reps = *n;
    const auto completed = d.find("completed");
    if (completed == d.end()) return entry + " has no \"completed\"";
    // The key must be there, but null is a valid answer: `completed` then stays empty, matching
    // the null that write_device_file() puts for a day without a time.
    if (!completed->is_null()) {
      const auto t = finite(*completed);
      if (!t) return entry + " has a \"completed\" that is neither a time nor null";
      day.completed = *t;
    }
    out.push_back(std::move(day));
  }
  return std::nullopt;
}

// Walks the known synced keys instead of the names in the file: a name not among them is passed
// over without an error, and a known key the file lacks is left out of `out`. An entry that is
// present must be complete, or the read fails.
std::optional<std::string> read_values(const Json& values, std::map<std::string, StampedValue>& out) {
  if (!values.is_object()) return "\"values\" is not an object";
  for (const save::SyncedKey* key : save::keys::kSyncedKeys) {
    const std::string name(key->name);
    const auto v = values.find(name);
    if (v == values.end()) continue;
    const std::string what = "the value \"" + name + "\"";
    if (!v->is_object()) return what + " is not an object";
    const auto value = v->find("value");
    const auto n = value == v->end() ? std::nullopt : finite(*value);
    // The test of `n` comes first because valid() needs the number it holds.
    if (!n || !key->valid(*n)) return what + " has no valid \"value\"";
    const auto stamp = v->find("stamp");
    const auto t = stamp == v->end() ? std::nullopt : finite(*stamp);
    if (!t || *t < 0) return what + " has no \"stamp\" that is a time";
    const auto device = v->find("device");
    if (device == v->end() || !device->is_string()) return what + " has no text \"device\"";
    out[name] = {*n, {*t, device->get<std::string>()}};
  }
  return std::nullopt;
}

// Unlike the values, counters have no fixed list of names, so every name in the file is taken,
// provided an INI file can hold it as a key.
std::optional<std::string> read_counters(const Json& counters, std::map<std::string, double>& out) {
  if (!counters.is_object()) return "\"counters\" is not an object";
  for (const auto& [key, count] : counters.items()) {
    if (!storage::IniDocument::valid_key_name(key)) return "the counter \"" + key + "\" has a name a save file cannot keep";
    const auto n = finite(count);
    if (!n || *n < 0) return "the counter \"" + key + "\" is not a finite number from 0";
    out[key] = *n;
  }
  return std::nullopt;
}

}  // namespace

// Spelled-out ASCII ranges keep the answer independent of the locale; 64 characters still pass, 65
// do not.
bool valid_device_id(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string write_device_file(const SyncState& state) {
  // The JSON type keeps keys in the order they are inserted, so the order of the assignments here
  // is the order in the file.
  Json days = Json::array();
  for (const Day& d : state.days) {
    Json day = Json::object();
    day["id"] = d.id;
    day["date"] = d.date;
    day["reps"] = number_json(d.reps);
    day["completed"] = d.completed ? number_json(*d.completed) : Json(nullptr);
    days.push_back(std::move(day));
  }
  Json values = Json::object();
  for (const auto& [name, v] : state.values) {
    values[name] = {{"value", number_json(v.value)}, {"stamp", number_json(v.stamp.time)}, {"device", v.stamp.device}};
  }
  Json counters = Json::object();
  for (const auto& [key, count] : state.counters) counters[key] = number_json(count);
  Json file = Json::object();
  file["format"] = kDeviceFileFormat;
  file["version"] = kDeviceFileVersion;
  file["device"] = state.device;
  file["days"] = std::move(days);
  file["values"] = std::move(values);
  file["counters"] = std::move(counters);
  // Bytes that are not UTF-8 (a damaged date text) come out as U+FFFD.
  return file.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

Result<SyncState> read_device_file(std::string_view text) {
  // With exceptions turned off, a syntax error yields a discarded value, which has to be tested
  // before anything else is asked of `file`.
  Json file = Json::parse(text, nullptr, false);
  if (file.is_discarded()) return refuse("it is not valid JSON");
  if (!file.is_object()) return refuse("it holds no JSON object");
  const auto format = file.find("format");
  if (format == file.end() || !format->is_string() || *format != kDeviceFileFormat) {
    return refuse("it is not a Korvana device file");
  }
  const auto version = file.find("version");
  if (version == file.end() || !version->is_number()) return refuse("it has no number \"version\"");
  // Compared as numbers, and only an equal version is read: older and newer files are both
  // refused.
  if (*version != kDeviceFileVersion) {
    return refuse("it is of version " + version->dump() + "; this Korvana reads version " +
                  std::to_string(kDeviceFileVersion));
  }
  SyncState s;
  const auto device = file.find("device");
  if (device == file.end() || !device->is_string() || !valid_device_id(device->get_ref<const std::string&>())) {
    return refuse("it has no valid \"device\"");
  }
  s.device = device->get<std::string>();
  // Checked before the lookups below, because operator[] on a mutable JSON object would insert a
  // null for a missing key, and the message would then speak of a wrong type.
  for (const char* part : {"days", "values", "counters"}) {
    if (!file.contains(part)) return refuse(std::string("it has no \"") + part + "\"");
  }
  if (auto error = read_days(file["days"], s.days)) return refuse(std::move(*error));
  if (auto error = read_values(file["values"], s.values)) return refuse(std::move(*error));
  if (auto error = read_counters(file["counters"], s.counters)) return refuse(std::move(*error));
  return s;
}

}  // namespace korvana::sync
