#include "backup/preview.h"

#include "backup/day_records.h"
#include "core/progress_code.h"
#include "save/keys.h"
#include "text/dates.h"
#include "text/translate.h"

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
  return text::fill(text::tr_n("%d training day", "%d training days", days), {std::to_string(days)});
}

std::string preview_text(const Preview& p, std::string_view file) {
  const std::string level = std::to_string(p.level);
  // TRANSLATORS: %1$s is a file name, %2$s a number of training days ("3 training days").
  if (!p.newest_date) return text::fill(text::tr("%1$s: %2$s, level %3$d."), {file, days_text(p.days), level});
  // TRANSLATORS: %1$s is a file name, %2$s a number of training days ("3 training days"), %3$s
  // a date.
  return text::fill(text::tr("%1$s: %2$s, the newest on %3$s, level %4$d."),
                    {file, days_text(p.days), text::shown_date(*p.newest_date), level});
}

std::string replace_question(std::size_t days_here, const Preview& p, std::string_view file) {
  // TRANSLATORS: %1$d training days are here now, %2$d are in the file %3$s; the form goes by %1$d.
  return text::fill(text::tr_n("Replace the %1$d training day here with the %2$d from %3$s?",
                               "Replace the %1$d training days here with the %2$d from %3$s?",
                               days_here),
                    {std::to_string(days_here), std::to_string(p.days), file});
}

std::string merge_question(const Preview& p, std::string_view file) {
  // TRANSLATORS: %1$d training days are in the file %2$s; they are added to the synced history.
  return text::fill(text::tr_n("Add the %1$d training day from %2$s to the history here and on your other devices?",
                               "Add the %1$d training days from %2$s to the history here and on your other devices?",
                               p.days),
                    {std::to_string(p.days), file});
}

}  // namespace korvana::backup
