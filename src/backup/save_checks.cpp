#include "backup/save_checks.h"

#include <cmath>

#include "backup/day_records.h"
#include "core/progress_code.h"
#include "platform/date_time.h"
#include "save/keys.h"

namespace korvana::backup {
namespace {

// Well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF), which
// JSON text must be.
bool is_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // the range of the byte after the first
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (b >= 0xC2 && b <= 0xDF) {
      n = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 2;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 3;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;  // cut short
    for (std::size_t k = 1; k <= n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return false;
    }
    i += n + 1;
  }
  return true;
}

}  // namespace

ValueKind kind_of(std::string_view section, std::string_view key) {
  using namespace save::keys;
  if (section == kDateSection) return ValueKind::Text;
  if (section == kDailytotalSection) return ValueKind::Number;
  for (const auto& k : {kTotal, kDay}) {
    if (section == k.section && key == k.name) return ValueKind::Number;
  }
  for (const save::SyncedKey* k : kSyncedKeys) {
    if (section == k->section && key == k->name) return ValueKind::Number;
  }
  return ValueKind::Any;
}

std::string value_name(std::string_view section, std::string_view key) {
  std::string name = "[";
  name.append(section).append("] ").append(key);
  return name;
}

platform::Status check_save(const storage::IniDocument& doc) {
  std::optional<std::string> error;
  doc.for_each_key([&](std::string_view section, std::string_view key, storage::IniDocument::Value value) {
    if (error) return;
    // A plain save file may hold names that read back but that a backup cannot carry (a CR
    // inside a name; bytes that are not UTF-8, which JSON text cannot hold): refused, as the
    // backup's reader refuses the first kind and cannot be handed the second.
    if (!storage::IniDocument::valid_section_name(section)) {
      error = "the section name \"" + std::string(section) + "\" cannot be kept in a save file";
      return;
    }
    if (!storage::IniDocument::valid_key_name(key)) {
      error = "the key name " + value_name(section, key) + " cannot be kept in a save file";
      return;
    }
    if (!is_utf8(section) || !is_utf8(key)) {
      error = "the name " + value_name(section, key) + " is not UTF-8 text, which a backup cannot hold";
      return;
    }
    const bool day_section =
        section == save::keys::kDateSection || section == save::keys::kDailytotalSection;
    if (day_section && !parse_day_key(key)) {
      error = "the day record " + value_name(section, key) + " has a key that is not a whole number from 0";
      return;
    }
    if (kind_of(section, key) != ValueKind::Number) return;
    const auto number = doc.number(section, key);
    if (!number) {
      error = value_name(section, key) + " holds the text \"" + std::string(value.text) +
              "\" where a number belongs";
    } else if (section == save::keys::kDailytotalSection && !(std::isfinite(*number) && *number >= 0)) {
      error = "the reps of day " + std::string(key) + " are " + storage::format_number(*number) +
              ", not a finite number from 0";
    } else if (section == save::keys::kProgress.section && key == save::keys::kProgress.name &&
               !core::code_digits(*number)) {
      error = "the progress code " + storage::format_number(*number) +
              " is not one of the 72 valid codes (111 to 833)";
    }
  });
  if (error) return {platform::Status::Code::Invalid, std::move(*error)};
  return platform::Status::ok();
}

}  // namespace korvana::backup
