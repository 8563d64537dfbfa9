/*
 * Gathers backup files from the given folders, without going into subfolders, and lists exports
 * before the copies made before an import, newest first within each. What cannot be read is left
 * out rather than reported.
 */
#include "common/system/backup_finder.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace korvana::common {
namespace {

namespace fs = std::filesystem;

// The order matters: the sort in find_backups() compares these values.
enum class Kind { Export, BeforeImport, Other };

Kind kind_of(const std::string& name) {
  auto starts = [&](std::string_view p) { return name.compare(0, p.size(), p) == 0; };
  auto ends = [&](std::string_view s) {
    // The size test comes first, since the subtraction would wrap round for a name shorter than
    // the ending.
    return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
  };
  if (starts("korvana-backup-") && ends(".json")) return Kind::Export;
  if (starts("savedata.ini.before-import-")) return Kind::BeforeImport;
  return Kind::Other;
}

struct Candidate {
  Kind kind;
  fs::file_time_type modified;
  FoundBackup backup;
};

}  // namespace

std::vector<FoundBackup> find_backups(const std::vector<std::string>& folders) {
  std::vector<Candidate> found;
  std::set<fs::path> seen;
  for (const std::string& folder : folders) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(folder, ec);
    // Two spellings of one folder share a canonical path, so its files are listed once.
    if (ec || !seen.insert(canonical).second) continue;
    // A folder that cannot be opened ends the loop at once; an error midway keeps the files
    // already found.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const Kind kind = kind_of(name);
      std::error_code file_ec;
      if (kind == Kind::Other || !it->is_regular_file(file_ec)) continue;
      const fs::file_time_type modified = it->last_write_time(file_ec);
      if (file_ec) continue;
      found.push_back({kind, modified, {name, folder, it->path().string()}});
    }
  }
  // Files equal in kind and time stay in the order found, so earlier folders come first.
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.modified > b.modified;
  });
  std::vector<FoundBackup> backups;
  for (Candidate& c : found) backups.push_back(std::move(c.backup));
  return backups;
}

}  // namespace korvana::common
