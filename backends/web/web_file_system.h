#pragma once
// The save file's storage in the browser: Emscripten's in-memory POSIX file system, mirrored to
// IndexedDB by the page. A write counts as done once its folder is synced, so that is where the
// mirror is brought up to date.

#include "platform/file_system.h"

namespace korvana::web {

// What the page found out about storage before the app started.
enum class StorageMode {
  Persistent,  // IndexedDB is ours: every durable write reaches it
  ReadOnly,    // another tab holds the app: this one changes nothing until it takes over
  MemoryOnly,  // no IndexedDB (private mode, quota, blocked): progress lasts for this visit
  Unguarded,   // no Web Locks: another tab could be writing, so this one changes nothing
};

// The mode the page chose (see shell/storage.js).
StorageMode page_storage_mode();

class WebFileSystem final : public platform::FileSystemWrapper {
 public:
  WebFileSystem(platform::FileSystem& target, StorageMode mode)
      : FileSystemWrapper(target), mode_(mode) {}

  platform::Status new_writable_file(const std::string& path, platform::Access access,
                                     std::unique_ptr<platform::WritableFile>& out) override;
  platform::Status rename_file(const std::string& from, const std::string& to) override;
  platform::Status remove_file(const std::string& path) override;
  // Also hands the folder's state to IndexedDB.
  platform::Status sync_dir(const std::string& dir) override;
  platform::Status create_dirs(const std::string& dir, platform::Access access) override;

  // The outcome of the page's last mirror to IndexedDB (kv_storage_result). While it failed,
  // a folder sync hands the folder to the mirror again and reports that failure, so the save
  // file stays owed.
  void mirror_result(platform::Status status) { mirror_ = std::move(status); }
  // Why nothing reaches the browser's storage in this mode; Status::ok() when it does.
  platform::Status unavailable() const;
  // This tab holds the data again (ReadOnly before), or another tab took it over.
  void take_over() { mode_ = StorageMode::Persistent; }
  void lose() { mode_ = StorageMode::ReadOnly; }

 private:
  // Whether this tab may change the files (not while another tab may be writing).
  bool writes() const { return mode_ != StorageMode::ReadOnly && mode_ != StorageMode::Unguarded; }
  platform::Status refuse(const std::string& what) const;

  StorageMode mode_;
  platform::Status mirror_;
};

}  // namespace korvana::web
