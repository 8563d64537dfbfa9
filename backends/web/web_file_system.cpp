#include "web/web_file_system.h"

#include "web/page.h"

namespace korvana::web {

using platform::Status;

StorageMode page_storage_mode() {
  switch (kv_storage_mode()) {
    case 0: return StorageMode::Persistent;
    case 1: return StorageMode::ReadOnly;
    default: return StorageMode::MemoryOnly;
  }
}

Status WebFileSystem::refuse(const std::string& what) const {
  return {Status::Code::ReadOnly, what + ": the app is open in another tab"};
}

Status WebFileSystem::new_writable_file(const std::string& path,
                                        std::unique_ptr<platform::WritableFile>& out) {
  if (mode_ == StorageMode::ReadOnly) return refuse("open " + path);
  return target().new_writable_file(path, out);
}

Status WebFileSystem::rename_file(const std::string& from, const std::string& to) {
  if (mode_ == StorageMode::ReadOnly) return refuse("rename " + from);
  return target().rename_file(from, to);
}

Status WebFileSystem::remove_file(const std::string& path) {
  if (mode_ == StorageMode::ReadOnly) return refuse("remove " + path);
  return target().remove_file(path);
}

Status WebFileSystem::create_dirs(const std::string& dir) {
  if (mode_ == StorageMode::ReadOnly) return refuse("create " + dir);
  return target().create_dirs(dir);
}

Status WebFileSystem::sync_dir(const std::string& dir) {
  if (mode_ == StorageMode::ReadOnly) return refuse("sync " + dir);
  Status status = target().sync_dir(dir);
  if (!status.is_ok()) return status;
  if (mode_ == StorageMode::MemoryOnly) return unavailable();
  kv_persist();
  return mirror_;
}

Status WebFileSystem::unavailable() const {
  if (mode_ != StorageMode::MemoryOnly) return Status::ok();
  return {Status::Code::PermissionDenied, "the browser lets this page store nothing"};
}

}  // namespace korvana::web
