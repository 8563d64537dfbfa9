#pragma once
// The save-file accessor. A SaveFile is opened as a scoped object inside one handler and closes
// (writing what changed) when the scope ends, so "open, read and write, close within one
// handler" is the shape of the code.

#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"
#include "storage/ini_file.h"
#include "save/keys.h"

namespace korvana::save {

class SaveFile {
 public:
  explicit SaveFile(storage::IniFile& store);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  double read(const NumberKey& key) const;
  void write(const NumberKey& key, double value);
  // A synced value, or its default; its only writer is write_stamped().
  double read(const SyncedKey& key) const;
  // The stored value; nothing when the file holds none.
  std::optional<double> read_stored(const SyncedKey& key) const;
  std::string read(const TextKey& key) const;
  void write(const TextKey& key, std::string_view value);

  // Day records, by the key of day_key().
  std::string read_date(std::string_view day) const;
  double read_dailytotal(std::string_view day) const;
  void write_date(std::string_view day, std::string_view date_text);
  void write_dailytotal(std::string_view day, double total);

 private:
  friend void write_stamped(SaveFile& file, const SyncedKey& key, double value, platform::DateTime now);
  storage::IniFile& store_;
};

// The key of a day record for a count of days: decimal digits, no sign, no fraction. Nothing for
// a count that names no record (negative, fractional, NaN, infinite or beyond 2^53).
std::optional<std::string> day_key(double count);

// Deletes the whole save file (the reset); the result is not examined by the app.
platform::Status delete_save_file(storage::IniFile& store);

}  // namespace korvana::save
