#pragma once
// Whether the save file is being written, as the screens and backends see it. Once a frame,
// check() notes the outcome of the writes since the last frame and, while writes fail, writes
// again what is owed every kRetrySeconds by the clock, unless another copy of the app holds the
// storage (Status::Code::InUse), which no retry changes. It never blocks: a write is one close of
// the store, as in any handler.

#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "storage/ini_file.h"

namespace korvana::save {

inline constexpr double kRetrySeconds = 10;

class StorageHealth {
 public:
  StorageHealth(storage::IniFile& store, const platform::Clock& clock)
      : store_(store), clock_(clock) {}

  void check();
  // At quit: values owed to the file (a write failed and its retry is not due yet) are written
  // once more now, unless another copy of the app holds the storage.
  void write_owed_now();
  bool failing() const { return failing_; }
  // Whether failed writes are being tried again (every kRetrySeconds).
  bool retrying() const;
  // Why the last write failed, in plain words; empty while writes succeed.
  std::string_view reason() const;
  // The folder the save file lives in, as the user knows it (a backend where it has a path
  // sets it); empty when there is none to show.
  const std::string& folder() const { return folder_; }
  void show_folder(std::string folder) { folder_ = std::move(folder); }
  // Called when writes start failing and when one succeeds again.
  void on_change(std::function<void(const StorageHealth&)> listener) {
    listener_ = std::move(listener);
  }

 private:
  storage::IniFile& store_;
  const platform::Clock& clock_;
  std::function<void(const StorageHealth&)> listener_;
  bool failing_ = false;
  platform::DateTime last_try_ = 0;
  std::string folder_;
};

// A write's failure in plain words for the user: one line, or two split by CR LF.
std::string_view plain_reason(const platform::Status& status);

}  // namespace korvana::save
