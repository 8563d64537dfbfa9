#pragma once
// The file operations the app's storage needs, as one interface, so that tests can put a
// fault-injecting double in front of the real file system (FileSystemWrapper).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace korvana::platform {

// What a metadata check sees of a file; equal stamps mean the file has not changed.
struct FileStamp {
  long long size = 0;
  long long mtime_ns = 0;
  unsigned long long inode = 0;
  unsigned permissions = 0;  // the permission bits of the file's mode, such as 0644
  bool operator==(const FileStamp&) const = default;
};

class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual Status append(std::string_view data) = 0;
  // Flushes everything appended so far to the disk (fsync).
  virtual Status sync() = 0;
  virtual Status close() = 0;
};

// The most read_file() returns of one file. The save file stays far below it (100,000 day records
// take about 3 MiB); the bound keeps a damaged or hostile file from exhausting memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{16} << 20;

// Who may read and write a file or folder that a call creates (an existing one keeps its own
// permissions): kShared is 0644 for a file and 0755 for a folder, kOwnerOnly 0600 and 0700, both
// before the umask. A kOwnerOnly file has that mode from its creation on, so no other user can
// open it before its first byte is written (a later chmod would not revoke an open descriptor).
enum class Access { kShared, kOwnerOnly };

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole file, or its first kMaxReadBytes bytes when it is longer; Code::NotFound when it
  // does not exist.
  virtual Status read_file(const std::string& path, std::string& contents) = 0;
  // One metadata check; Code::NotFound when the file does not exist.
  virtual Status stamp(const std::string& path, FileStamp& out) = 0;
  // Creates or truncates the file for writing. With kOwnerOnly a file already at `path` (a symbolic
  // link included) is removed first and the new one made in its place.
  virtual Status new_writable_file(const std::string& path, Access access, std::unique_ptr<WritableFile>& out) = 0;
  // Atomically replaces `to` by `from`.
  virtual Status rename_file(const std::string& from, const std::string& to) = 0;
  // Code::NotFound when there was nothing to remove.
  virtual Status remove_file(const std::string& path) = 0;
  // Makes renames and removals in the folder durable (fsync of the folder).
  virtual Status sync_dir(const std::string& dir) = 0;
  // Creates the folder and its parents as needed, each new one with `access`; fails when files
  // cannot be made in it (a file in its place, no permission, a read-only disk).
  virtual Status create_dirs(const std::string& dir, Access access) = 0;
};

// Forwards every call to another file system; a test double overrides only what it needs.
class FileSystemWrapper : public FileSystem {
 public:
  explicit FileSystemWrapper(FileSystem& target) : target_(target) {}
  Status read_file(const std::string& p, std::string& c) override { return target_.read_file(p, c); }
  Status stamp(const std::string& p, FileStamp& s) override { return target_.stamp(p, s); }
  Status new_writable_file(const std::string& p, Access a, std::unique_ptr<WritableFile>& f) override {
    return target_.new_writable_file(p, a, f);
  }
  Status rename_file(const std::string& f, const std::string& t) override {
    return target_.rename_file(f, t);
  }
  Status remove_file(const std::string& p) override { return target_.remove_file(p); }
  Status sync_dir(const std::string& d) override { return target_.sync_dir(d); }
  Status create_dirs(const std::string& d, Access a) override { return target_.create_dirs(d, a); }

 protected:
  FileSystem& target() { return target_; }

 private:
  FileSystem& target_;
};

}  // namespace korvana::platform
