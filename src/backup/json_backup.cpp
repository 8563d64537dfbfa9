#include "backup/json_backup.h"

#include <cmath>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "backup/day_records.h"
#include "backup/save_checks.h"

namespace korvana::backup {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kMaxExact = 9007199254740992.0;  // 2^53

Json number_json(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // Whole numbers read as whole numbers ("reps": 10); -0 keeps its sign as a float.
  if (std::floor(v) == v && std::fabs(v) <= kMaxExact && !(v == 0 && std::signbit(v))) {
    return static_cast<std::int64_t>(v);
  }
  return v;
}

// The number a JSON value stands for: a JSON number, or "nan", "inf", "-inf".
std::optional<double> json_number(const Json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "nan") return std::nan("");
    if (s == "inf") return HUGE_VAL;
    if (s == "-inf") return -HUGE_VAL;
  }
  return std::nullopt;
}

const char* type_name(const Json& v) {
  if (v.is_object()) return "an object";
  if (v.is_array()) return "a list";
  if (v.is_boolean()) return "true or false";
  if (v.is_null()) return "null";
  if (v.is_string()) return "a text";
  return "a number";
}

// Builds the document in one pass, checking what the library's own parser would let pass: a
// key that appears twice in one object (the parser keeps the last). Since keys are unique, each
// one is appended to its object in file order; the library's inserting lookup is linear in the
// object's size, which made sections of one key per day quadratic.
class Reader final : public nlohmann::json_sax<Json> {
 public:
  explicit Reader(std::size_t size) : size_(size) {}
  const std::string& error() const { return error_; }
  Json take() { return std::move(root_); }

  bool null() override { return add(nullptr); }
  bool boolean(bool v) override { return add(v); }
  bool number_integer(number_integer_t v) override { return add(v); }
  bool number_unsigned(number_unsigned_t v) override { return add(v); }
  bool number_float(number_float_t v, const string_t&) override { return add(v); }
  bool string(string_t& v) override { return add(std::move(v)); }
  bool binary(binary_t& v) override { return add(Json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool key(string_t& name) override {
    Open& o = open_.back();
    o.last_key = name;
    if (!o.keys.insert(name).second) {
      std::string where;
      for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
        if (open_[i].value->is_object()) {
          where += (where.empty() ? ", under \"" : " / \"") + open_[i].last_key + "\"";
        }
      }
      error_ = "the key \"" + name + "\" appears twice in the same object" + where;
      return false;
    }
    auto& members = o.value->get_ref<Json::object_t&>();
    members.emplace_back(std::move(name), nullptr);
    member_ = &members.back().second;
    return true;
  }
  bool end_object() override {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_array() override {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    if (position > size_) {
      error_ = "the file is cut short: it ends in the middle of its JSON";
    } else {
      std::string what = e.what();
      const std::size_t at = what.find("parse error at ");
      error_ = "the file is not valid JSON (" +
               (at == std::string::npos ? what : what.substr(at + 15)) + ")";
    }
    return false;
  }

 private:
  // An object or list still open; `keys` and `last_key` for an object only.
  struct Open {
    Json* value;
    std::set<std::string> keys;
    std::string last_key;
  };

  // Puts `v` where the next value goes: the root, the end of the open list, or the member of the
  // open object whose key came last. Open values stay in place while their children are read.
  Json* place(Json v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& top = *open_.back().value;
    if (top.is_array()) {
      auto& items = top.get_ref<Json::array_t&>();
      items.push_back(std::move(v));
      return &items.back();
    }
    *member_ = std::move(v);
    return member_;
  }
  bool add(Json v) {
    place(std::move(v));
    return true;
  }
  // A backup nests three deep (the whole, "save", a section; "days", a day). Far deeper nesting
  // is refused as it is read: the library writes and compares values recursively, and a file of
  // nothing but brackets would run it out of stack.
  bool open(Json v) {
    if (open_.size() >= kMostNesting) {
      error_ = "the file nests its lists and objects deeper than a backup does";
      return false;
    }
    open_.push_back({place(std::move(v)), {}, {}});
    return true;
  }
  static constexpr std::size_t kMostNesting = 64;

  std::size_t size_;
  Json root_;
  std::vector<Open> open_;
  Json* member_ = nullptr;
  std::string error_;
};

platform::Status refuse(std::string error) { return {platform::Status::Code::Invalid, std::move(error)}; }

// The "save" object as a document; an error names the first value that cannot be restored.
platform::Result<storage::IniDocument> save_document(const Json& save) {
  if (!save.is_object()) return refuse(std::string("\"save\" is ") + type_name(save) + ", not an object");
  storage::IniDocument doc;
  for (const auto& [section, keys] : save.items()) {
    if (!storage::IniDocument::valid_section_name(section)) {
      return refuse("the section name \"" + section + "\" cannot be kept in a save file");
    }
    if (!keys.is_object()) {
      return refuse("the section \"" + section + "\" is " + type_name(keys) + ", not an object");
    }
    for (const auto& [key, value] : keys.items()) {
      const std::string name = value_name(section, key);
      if (!storage::IniDocument::valid_key_name(key)) {
        return refuse("the key name " + name + " cannot be kept in a save file");
      }
      const ValueKind kind = kind_of(section, key);
      const auto number = json_number(value);
      if (value.is_number() && kind == ValueKind::Text) {
        return refuse(name + " holds a number where a text belongs");
      }
      if (number && kind != ValueKind::Text) {
        doc.set_number(section, key, *number);
      } else if (value.is_string()) {
        if (kind == ValueKind::Number) {
          return refuse(name + " holds the text \"" + value.get<std::string>() + "\" where a number belongs");
        }
        doc.set_text(section, key, value.get_ref<const std::string&>());
      } else {
        return refuse(name + " is " + type_name(value) + "; a save file holds numbers and texts");
      }
    }
  }
  return doc;
}

// The "days" list as records; an error names the first entry that is wrong.
platform::Status read_days(const Json& days, std::vector<DayRecord>& out) {
  if (!days.is_array()) return refuse(std::string("\"days\" is ") + type_name(days) + ", not a list");
  std::set<unsigned long long> seen;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const Json& d = days[i];
    const std::string entry = "entry " + std::to_string(i + 1) + " of \"days\"";
    if (!d.is_object()) return refuse(entry + " is " + type_name(d) + ", not an object");
    const auto key = d.find("key");
    if (key == d.end() || !key->is_number()) return refuse(entry + " has no number \"key\"");
    const double k = key->get<double>();
    if (!(k >= 0 && k <= kMaxExact && std::floor(k) == k)) {
      return refuse(entry + " has the key " + key->dump() + ", not a whole number from 0");
    }
    DayRecord r;
    r.key = static_cast<unsigned long long>(k);
    if (!seen.insert(r.key).second) return refuse("day " + std::to_string(r.key) + " appears twice in \"days\"");
    const std::string day = "day " + std::to_string(r.key);
    const auto date = d.find("date");
    if (date == d.end() || !(date->is_string() || date->is_null())) return refuse(day + " has no text or null \"date\"");
    if (date->is_string()) r.date = date->get<std::string>();
    const auto iso = d.find("iso_date");
    if (iso != d.end() && !(iso->is_string() || iso->is_null())) return refuse(day + " has an \"iso_date\" that is no text");
    const auto reps = d.find("reps");
    const auto n = reps == d.end() ? std::nullopt : json_number(*reps);
    if (!n) return refuse(day + " has no number \"reps\"");
    if (!(std::isfinite(*n) && *n >= 0)) return refuse("the reps of " + day + " are " + reps->dump() + ", not a finite number from 0");
    r.reps = *n;
    out.push_back(std::move(r));
  }
  return platform::Status::ok();
}

}  // namespace

std::string export_json(const storage::IniDocument& doc, std::string_view exported) {
  Json days = Json::array();
  for (const DayRecord& r : day_records(doc)) {
    Json day;
    day["key"] = r.key;
    day["date"] = r.date ? Json(*r.date) : Json(nullptr);
    const auto iso = r.date ? iso_date(*r.date) : std::nullopt;
    day["iso_date"] = iso ? Json(*iso) : Json(nullptr);
    day["reps"] = number_json(r.reps);
    days.push_back(std::move(day));
  }
  // The document's sections and their keys are unique and come in file order, so each is
  // appended; the library's `obj[key]` searches the object, quadratic in a section's size.
  Json save = Json::object();
  auto& sections = save.get_ref<Json::object_t&>();
  doc.for_each_key([&](std::string_view section, std::string_view key, storage::IniDocument::Value v) {
    if (sections.empty() || sections.back().first != section) {
      sections.emplace_back(std::string(section), Json::object());
    }
    // A value is a number as the app reads it: a key the app keeps a number under is one even
    // when quoted by hand (Total="40"), one it keeps a text under never is (0=5 in [Date]), and
    // an unknown key keeps its form. So every restored document exports as a restorable backup.
    const ValueKind kind = kind_of(section, key);
    const bool as_number =
        kind == ValueKind::Number || (kind == ValueKind::Any && v.form == storage::ValueForm::Bare);
    const auto number = as_number ? storage::parse_number(v.text) : std::nullopt;
    sections.back().second.get_ref<Json::object_t&>().emplace_back(
        std::string(key), number ? number_json(*number) : Json(std::string(v.text)));
  });
  Json backup;
  backup["format"] = kFormatId;
  backup["version"] = kFormatVersion;
  backup["exported"] = exported;
  backup["days"] = std::move(days);
  backup["save"] = std::move(save);
  // Bytes that are not UTF-8 cannot be JSON text: they come out as U+FFFD.
  return backup.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

platform::Result<storage::IniDocument> read_json_backup(std::string_view text,
                                                       std::optional<platform::DateTime>* exported_at) {
  Reader reader(text.size());
  if (!Json::sax_parse(text, &reader)) return refuse(reader.error());
  const Json backup = reader.take();
  if (!backup.is_object()) return refuse(std::string("the file holds ") + type_name(backup) + ", not a backup");

  const auto format = backup.find("format");
  if (format == backup.end()) return refuse("not a Korvana backup: it has no \"format\"");
  if (!format->is_string() || *format != kFormatId) {
    const std::string found = format->is_string() ? format->dump() : type_name(*format);
    return refuse("not a Korvana backup: its format is " + found + ", not \"" + std::string(kFormatId) + "\"");
  }
  const auto version = backup.find("version");
  if (version == backup.end() || !version->is_number()) return refuse("the backup has no number \"version\"");
  if (*version != kFormatVersion) {
    return refuse("the backup is of version " + version->dump() + "; this Korvana reads version " +
                  std::to_string(kFormatVersion));
  }
  const auto exported = backup.find("exported");
  if (exported != backup.end() && !exported->is_string()) return refuse("\"exported\" is no text");
  const auto save = backup.find("save");
  if (save == backup.end()) return refuse("the backup has no \"save\"");
  const auto days = backup.find("days");
  if (days == backup.end()) return refuse("the backup has no \"days\"");

  std::vector<DayRecord> listed;
  KORVANA_TRY(read_days(*days, listed));
  KORVANA_TRY_ASSIGN(storage::IniDocument result, save_document(*save));
  KORVANA_TRY(check_save(result));
  if (exported_at && exported != backup.end()) {
    *exported_at = platform::parse_iso_local(exported->get_ref<const std::string&>());
  }
  const auto stored = day_records(result);
  for (std::size_t i = 0; i < std::max(stored.size(), listed.size()); ++i) {
    if (i < stored.size() && i < listed.size() && stored[i] == listed[i]) continue;
    const auto key = i < stored.size() ? stored[i].key : listed[i].key;
    return refuse("\"days\" and \"save\" disagree about day " + std::to_string(key));
  }
  return result;
}

}  // namespace korvana::backup
