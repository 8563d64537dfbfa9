#include "save/save_file.h"

#include <charconv>
#include <cmath>

namespace korvana::save {

SaveFile::SaveFile(storage::IniFile& store) : store_(store) { store_.open(); }

// A failed write keeps the values in the store's memory. While writes fail, a close tries
// again only when this handler changed something; StorageHealth retries on its timer, and it is
// what tells the user.
SaveFile::~SaveFile() {
  if (store_.last_write().is_ok() || store_.changed_since_last_try()) (void)store_.close();
}

double SaveFile::read(const NumberKey& key) const {
  return store_.number(key.section, key.name).value_or(key.fallback);
}

void SaveFile::write(const NumberKey& key, double value) {
  store_.set_number(key.section, key.name, value);
}

double SaveFile::read(const SyncedKey& key) const { return read_stored(key).value_or(key.fallback); }

std::optional<double> SaveFile::read_stored(const SyncedKey& key) const {
  return store_.number(key.section, key.name);
}

std::string SaveFile::read(const TextKey& key) const {
  return std::string(store_.text(key.section, key.name).value_or(key.fallback));
}

void SaveFile::write(const TextKey& key, std::string_view value) {
  store_.set_text(key.section, key.name, value);
}

std::string SaveFile::read_date(std::string_view day) const {
  return std::string(store_.text(keys::kDateSection, day).value_or(keys::kDateFallback));
}

double SaveFile::read_dailytotal(std::string_view day) const {
  return store_.number(keys::kDailytotalSection, day).value_or(keys::kDailytotalFallback);
}

void SaveFile::write_date(std::string_view day, std::string_view date_text) {
  store_.set_text(keys::kDateSection, day, date_text);
}

void SaveFile::write_dailytotal(std::string_view day, double total) {
  store_.set_number(keys::kDailytotalSection, day, total);
}

std::optional<std::string> day_key(double count) {
  // The comparisons are false for NaN, and they bound the value before it is converted, so the
  // conversion below is defined for every double.
  constexpr double kMax = 9007199254740992.0;  // 2^53
  if (!(count >= 0 && count <= kMax) || std::floor(count) != count) return std::nullopt;
  const auto whole = static_cast<unsigned long long>(count);
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole);
  return std::string(buffer, result.ptr);
}

platform::Status delete_save_file(storage::IniFile& store) { return store.remove(); }

}  // namespace korvana::save
