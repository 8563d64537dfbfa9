// The backup restore (`--import`, Import on the history screen) on any file: a JSON backup, a
// CSV or a plain save file. A file is refused with a reason, or its document passes the save
// checks with a preview that agrees with it; and what is restored exports as a backup that
// restores to the same again (export, restore, export gives the same bytes), as CSV too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backup/csv_export.h"
#include "backup/json_backup.h"
#include "backup/preview.h"
#include "backup/restore.h"
#include "backup/save_checks.h"

namespace {

namespace backup = korvana::backup;
using Code = korvana::platform::Status::Code;

constexpr std::string_view kExported = "2025-02-01T10:00:00";

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto restore = backup::read_restore(bytes);
  if (!restore) {
    check(restore.status().code() == Code::Invalid && !restore.message().empty());
    return 0;
  }
  const auto& doc = restore->document;
  check(backup::check_save(doc).is_ok());
  check(restore->preview.days == backup::preview_of(doc).days);
  (void)backup::export_csv(doc);

  const std::string exported = backup::export_json(doc, kExported);
  const auto again = backup::read_restore(exported);
  check(again.is_ok());
  check(again->preview.days == restore->preview.days);
  check(backup::export_json(again->document, kExported) == exported);
  return 0;
}
