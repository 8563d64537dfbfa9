/*
 * Reads and replaces small files whole, keeping a file that is absent apart from one that is there
 * but unusable.
 */
#include "common/system/data_file.h"

#include "storage/durable_write.h"

namespace korvana::common {

std::optional<std::string> read_data_file(platform::FileSystem& fs, const std::string& path) {
  std::string contents;
  platform::Status status = fs.read_file(path, contents);
  if (status.code() == platform::Status::Code::NotFound) return std::string();
  // Contents that reach kMaxReadBytes count as too large, so a text of exactly that size is
  // refused too.
  if (!status.is_ok() || contents.size() >= platform::kMaxReadBytes) return std::nullopt;
  return contents;
}

platform::Status replace_data_file(platform::FileSystem& fs, const std::string& path,
                                   std::string_view contents) {
  // The folder comes first because the replacement puts its temporary file beside the target.
  KORVANA_TRY(fs.create_dirs(storage::folder_of(path), platform::Access::kShared));
  return storage::replace_file_atomically(fs, path, contents);
}

}  // namespace korvana::common
