/*
 * Writes a file whole, straight to its path or through a temporary copy renamed over it, and hands
 * back the status of the first step that failed.
 */
#include "storage/durable_write.h"

#include <memory>

namespace korvana::storage {

using platform::FileSystem;
using platform::Status;
using platform::WritableFile;

Status write_file_synced(FileSystem& fs, const std::string& path, std::string_view contents,
                         platform::Access access) {
  std::unique_ptr<WritableFile> file;
  KORVANA_TRY(fs.new_writable_file(path, access, file));
  if (!file) return Status(Status::Code::Other, "open " + path + ": no file");
  Status status = file->append(contents);
  if (status.is_ok()) status = file->sync();
  // Closed even when append or sync failed; the earlier error is the one kept.
  const Status closed = file->close();
  if (status.is_ok()) status = closed;
  if (!status.is_ok()) (void)fs.remove_file(path);  // only the partial copy goes
  return status;
}

Status replace_file_atomically(FileSystem& fs, const std::string& path, std::string_view contents,
                               bool* in_place, platform::Access access) {
  if (in_place) *in_place = false;
  // Beside the target, so the rename stays in one folder and one sync_dir covers it.
  const std::string tmp = path + ".tmp";
  KORVANA_TRY(write_file_synced(fs, tmp, contents, access));
  if (Status renamed = fs.rename_file(tmp, path); !renamed.is_ok()) {
    (void)fs.remove_file(tmp);  // cleanup: the file itself is untouched
    return renamed;
  }
  // Set before the folder sync: an error from that sync returns with this flag true.
  if (in_place) *in_place = true;
  return fs.sync_dir(folder_of(path));
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/a.ini" substr would give an empty name; "saves/a.ini" gives "saves" below.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace korvana::storage
