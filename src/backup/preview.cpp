#include "backup/preview.h"

#include "backup/day_records.h"
#include "core/progress_code.h"
#include "save/keys.h"

namespace korvana::backup {

Preview preview_of(const storage::IniDocument& doc) {
  Preview p;
  const auto records = day_records(doc);
  p.days = records.size();
  if (!records.empty()) p.newest_date = records.back().date;
  const auto& progress = save::keys::kProgress;
  const auto code = core::code_digits(doc.number(progress.section, progress.name).value_or(progress.fallback));
  if (code) p.level = code->level;
  return p;
}

std::string days_text(std::size_t days) {
  return std::to_string(days) + (days == 1 ? " training day" : " training days");
}

std::string preview_text(const Preview& p, std::string_view file) {
  std::string text = std::string(file) + ": " + days_text(p.days);
  if (p.newest_date) text += ", the newest on " + *p.newest_date;
  return text + ", level " + std::to_string(p.level) + ".";
}

std::string replace_question(std::size_t days_here, const Preview& p, std::string_view file) {
  return "Replace the " + std::to_string(days_here) + " training days here with the " +
         std::to_string(p.days) + " from " + std::string(file) + "?";
}

}  // namespace korvana::backup
