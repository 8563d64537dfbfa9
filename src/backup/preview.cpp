#include "backup/preview.h"

#include "backup/day_records.h"
#include "core/progress_code.h"
#include "save/keys.h"

namespace korvana::backup {

Preview preview_of(const platform::IniDocument& doc) {
  Preview p;
  const auto records = day_records(doc);
  p.days = records.size();
  if (!records.empty()) p.newest_date = records.back().date;
  const auto& progress = save::keys::kProgress;
  const auto code = core::code_digits(doc.number(progress.section, progress.name).value_or(progress.fallback));
  if (code) p.level = code->level;
  return p;
}

}  // namespace korvana::backup
