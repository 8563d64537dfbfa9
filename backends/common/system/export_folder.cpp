/*
 * Writes a set of files into one folder, giving each the first unused name. The paths gathered in
 * `kept` are both the result and the list to undo: the first failure tries to remove those files
 * and empties the list. The folder is created before any name is looked up.
 */
#include "common/system/export_folder.h"

#include "storage/durable_write.h"

namespace korvana::common {
namespace {

// The most numbered variants tried before a name counts as taken.
constexpr int kMostVariants = 1000;

}  // namespace

// The number goes before the last dot, so "a.tar.gz" with 2 becomes "a.tar-2.gz". Without a dot,
// or when the last one comes first as in ".profile", it goes at the end: ".profile-2".
std::string numbered_name(const std::string& name, int n) {
  if (n <= 1) return name;
  const std::size_t dot = name.rfind('.');
  const std::size_t at = dot == std::string::npos || dot == 0 ? name.size() : dot;
  return name.substr(0, at) + "-" + std::to_string(n) + name.substr(at);
}

platform::Status save_in_folder(platform::FileSystem& fs, const std::string& dir,
                                const std::vector<platform::Browser::UserFile>& files,
                                std::vector<std::string>& kept) {
  kept.clear();
  auto fail = [&](platform::Status s) {
    // Cleanup after a failure that is already being told: a copy that stays is harmless.
    for (const std::string& path : kept) (void)fs.remove_file(path);
    kept.clear();
    return s;
  };
  KORVANA_TRY(fs.create_dirs(dir, platform::Access::kShared));
  for (const platform::Browser::UserFile& file : files) {
    std::string path;
    for (int n = 1; n <= kMostVariants && path.empty(); ++n) {
      const std::string candidate = dir + "/" + numbered_name(file.name, n);
      platform::FileStamp stamp;
      const platform::Status s = fs.stamp(candidate, stamp);
      // NotFound alone proves a name free; after any other error the name may be in use, so the
      // export stops.
      if (s.code() == platform::Status::Code::NotFound) path = candidate;
      else if (!s.is_ok()) return fail(s);
    }
    if (path.empty()) {
      return fail({platform::Status::Code::IoError, "every name for " + file.name + " is taken in " + dir});
    }
    if (auto s = storage::replace_file_atomically(fs, path, file.contents); !s.is_ok()) return fail(s);
    // Added after the write has succeeded, so the cleanup removes this call's files and no others.
    // Two files of one name do not clash: the second finds the first on disk and gets "-2".
    kept.push_back(path);
  }
  return platform::Status::ok();
}

}  // namespace korvana::common
