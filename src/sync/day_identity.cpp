/*
 * Builds and takes apart the ids of days that carry none of their own, and turns a date text into
 * a time by way of its ISO form.
 */
#include "sync/day_identity.h"

#include <charconv>

#include "backup/day_records.h"
#include "storage/ini_document.h"

namespace korvana::sync {

std::string legacy_day_id(std::string_view date_text, int place, double reps) {
  std::string id(date_text);
  id += '#';
  id += std::to_string(place);
  id += '#';
  id += storage::format_number(reps);
  return id;
}

std::optional<int> legacy_place(std::string_view id) {
  const std::size_t reps_mark = id.rfind('#');
  // A mark at 0 is refused here because reps_mark - 1 would wrap around and search the whole id
  // again.
  if (reps_mark == std::string_view::npos || reps_mark == 0) return std::nullopt;
  const std::size_t place_mark = id.rfind('#', reps_mark - 1);
  if (place_mark == std::string_view::npos) return std::nullopt;
  const std::string_view text = id.substr(place_mark + 1, reps_mark - place_mark - 1);
  int place = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), place);
  // The whole piece between the marks must be a number: 5/3/2024#2#10 gives 2, while 2x in that
  // position gives nothing.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || place < 0) {
    return std::nullopt;
  }
  return place;
}

std::optional<platform::DateTime> start_of_date(std::string_view date_text) {
  const auto iso = backup::iso_date(date_text);
  if (!iso) return std::nullopt;
  return platform::parse_iso_local(*iso);
}

}  // namespace korvana::sync
