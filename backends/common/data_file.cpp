/*
 * Reads a data file whole, and replaces one through a temporary file beside it, so that a failed
 * write leaves the old contents in place.
 */
#include "common/data_file.h"

#include <memory>

namespace korvana::common {
namespace {

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> read_data_file(platform::FileSystem& fs, const std::string& path) {
  std::string contents;
  platform::Status status = fs.read_file(path, contents);
  // A missing file reads as empty; nullopt is kept for a failed read and for contents that reach
  // kMaxReadBytes.
  if (status.code() == platform::Status::Code::NotFound) return std::string();
  if (!status.is_ok() || contents.size() >= platform::kMaxReadBytes) return std::nullopt;
  return contents;
}

platform::Status replace_data_file(platform::FileSystem& fs, const std::string& path,
                                   std::string_view contents) {
  const std::string folder = folder_of(path);
  const std::string temp = path + ".tmp";
  if (auto s = fs.create_dirs(folder); !s.is_ok()) return s;
  std::unique_ptr<platform::WritableFile> file;
  if (auto s = fs.new_writable_file(temp, file); !s.is_ok()) return s;
  platform::Status s = file->append(contents);
  // Synced before the rename, so that the name does not come to stand for contents not yet on
  // disk.
  if (s.is_ok()) s = file->sync();
  if (platform::Status c = file->close(); s.is_ok()) s = c;
  if (s.is_ok()) s = fs.rename_file(temp, path);
  if (!s.is_ok()) {
    fs.remove_file(temp);
    return s;
  }
  // An error from here comes after the rename: the new contents are already in place.
  return fs.sync_dir(folder);
}

}  // namespace korvana::common
