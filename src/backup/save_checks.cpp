#include "backup/save_checks.h"

#include <cmath>

#include "backup/day_records.h"
#include "core/progress_code.h"
#include "platform/date_time.h"
#include "save/keys.h"

namespace korvana::backup {

ValueKind kind_of(std::string_view section, std::string_view key) {
  using namespace save::keys;
  if (section == kDateSection) return ValueKind::Text;
  if (section == kDailytotalSection) return ValueKind::Number;
  for (const auto& k : {kProgress, kTotal, kDay, kFirsttime}) {
    if (section == k.section && key == k.name) return ValueKind::Number;
  }
  if (section == kNextworkout.section && key == kNextworkout.name) return ValueKind::Number;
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
