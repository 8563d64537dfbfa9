/*
 * Guards the save folder by storage mode: changes are refused while another tab holds the files or
 * could be writing them, and go to the wrapped file system otherwise. Syncing a folder is the step
 * that also starts the mirror to IndexedDB.
 */
#include "web/web_file_system.h"

#include "web/page.h"

namespace korvana::web {

using platform::Status;

StorageMode page_storage_mode() {
  switch (kv_storage_mode()) {
    case 0: return StorageMode::Persistent;
    case 1: return StorageMode::ReadOnly;
    case 3: return StorageMode::Unguarded;
    // Covers 2 and any number not listed, so an unknown answer never counts as persistent.
    default: return StorageMode::MemoryOnly;
  }
}

// Call only when writes() is false: unavailable() then has a reason, giving for example "remove
// /data/a: another tab holds the save file".
Status WebFileSystem::refuse(const std::string& what) const {
  const Status why = unavailable();
  return {why.code(), what + ": " + why.message()};
}

Status WebFileSystem::new_writable_file(const std::string& path, platform::Access access,
                                        std::unique_ptr<platform::WritableFile>& out) {
  if (!writes()) return refuse("open " + path);
  return target().new_writable_file(path, access, out);
}

Status WebFileSystem::rename_file(const std::string& from, const std::string& to) {
  if (!writes()) return refuse("rename " + from);
  return target().rename_file(from, to);
}

Status WebFileSystem::remove_file(const std::string& path) {
  if (!writes()) return refuse("remove " + path);
  return target().remove_file(path);
}

Status WebFileSystem::create_dirs(const std::string& dir, platform::Access access) {
  if (!writes()) return refuse("create " + dir);
  return target().create_dirs(dir, access);
}

Status WebFileSystem::sync_dir(const std::string& dir) {
  if (!writes()) return refuse("sync " + dir);
  KORVANA_TRY(target().sync_dir(dir));
  // In memory-only mode the files do change, yet the sync reports failure because nothing outlasts
  // the visit.
  if (mode_ == StorageMode::MemoryOnly) return unavailable();
  kv_persist();
  // The mirror just requested reports later, through mirror_result(), so this is the outcome of an
  // earlier one.
  return mirror_;
}

Status WebFileSystem::unavailable() const {
  switch (mode_) {
    case StorageMode::Persistent: break;
    case StorageMode::ReadOnly: return {Status::Code::InUse, "another tab holds the save file"};
    case StorageMode::MemoryOnly:
      return {Status::Code::PermissionDenied, "the browser lets this page store nothing"};
    case StorageMode::Unguarded:
      return {Status::Code::PermissionDenied, "no Web Locks: another tab could be saving"};
  }
  return Status::ok();
}

}  // namespace korvana::web
