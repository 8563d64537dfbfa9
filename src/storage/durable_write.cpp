/*
 * Saves a whole file in an order that makes it last: append, sync, close, and for a replacement a
 * rename and a folder sync after that. The first failure is the one returned; a cleanup's own
 * result is dropped.
 */
#include "storage/durable_write.h"

#include <memory>

namespace korvana::storage {

using platform::FileSystem;
using platform::Status;
using platform::WritableFile;

Status write_file_synced(FileSystem& fs, const std::string& path, std::string_view contents) {
  std::unique_ptr<WritableFile> file;
  Status status = fs.new_writable_file(path, file);
  if (!status.is_ok()) return status;
  if (!file) return Status(Status::Code::Other, "open " + path + ": no file");
  status = file->append(contents);
  if (status.is_ok()) status = file->sync();
  // The file is closed even after a failed append or sync, and the close's status counts only when
  // both went well.
  const Status closed = file->close();
  if (status.is_ok()) status = closed;
  if (!status.is_ok()) (void)fs.remove_file(path);  // only the partial copy goes
  return status;
}

Status replace_file_atomically(FileSystem& fs, const std::string& path, std::string_view contents) {
  const std::string tmp = path + ".tmp";
  Status status = write_file_synced(fs, tmp, contents);
  if (!status.is_ok()) return status;
  status = fs.rename_file(tmp, path);
  if (!status.is_ok()) {
    (void)fs.remove_file(tmp);  // cleanup: the file itself is untouched
    return status;
  }
  return fs.sync_dir(folder_of(path));
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/a" the cut below would give an empty text instead of the root.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace korvana::storage
