/*
 * Turns the two day sections of a save document into one sorted list of records, and date texts
 * into ISO form. day_records takes the keys parse_day_key accepts and looks up both values of a
 * day at once; iso_date works alone on a date text. Text that does not fit gives nothing, not an
 * error.
 */
#include "backup/day_records.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

#include "save/keys.h"

namespace korvana::backup {

std::optional<unsigned long long> parse_day_key(std::string_view text) {
  constexpr unsigned long long kMax = 9007199254740992ULL;  // 2^53, the largest exact count
  // One day has one spelling: "0" passes and "07" does not, so two different key texts cannot mean
  // the same number.
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "12a" is refused by `end`, not by
  // `error`.
  if (error != std::errc() || end != text.data() + text.size() || value > kMax) return std::nullopt;
  return value;
}

std::vector<DayRecord> day_records(const storage::IniDocument& doc) {
  std::map<unsigned long long, DayRecord> by_key;
  doc.for_each_key([&](std::string_view section, std::string_view key, storage::IniDocument::Value) {
    if (section != save::keys::kDateSection && section != save::keys::kDailytotalSection) return;
    const auto day = parse_day_key(key);
    // A day named in both sections comes by twice; its first visit has already read both values.
    if (!day || by_key.contains(*day)) return;
    DayRecord& r = by_key[*day];
    r.key = *day;
    if (const auto date = doc.text(save::keys::kDateSection, key)) r.date = std::string(*date);
    r.reps = doc.number(save::keys::kDailytotalSection, key).value_or(save::keys::kDailytotalFallback);
  });
  std::vector<DayRecord> records;
  records.reserve(by_key.size());
  for (auto& [key, record] : by_key) records.push_back(std::move(record));
  return records;
}

std::optional<std::string> iso_date(std::string_view date_text) {
  int part[3] = {0, 0, 0};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    const char* begin = date_text.data() + at;
    const char* end = date_text.data() + date_text.size();
    // from_chars would take a minus sign for an int, so a digit is demanded first; "1/2/" ends
    // here with begin == end.
    if (begin == end || *begin < '0' || *begin > '9') return std::nullopt;
    const auto [next, error] = std::from_chars(begin, end, part[i]);
    if (error != std::errc()) return std::nullopt;
    at = static_cast<std::size_t>(next - date_text.data());
    if (i < 2) {
      if (at == date_text.size() || date_text[at] != '/') return std::nullopt;
      ++at;
    }
  }
  if (at != date_text.size()) return std::nullopt;
  const int day = part[0], month = part[1], year = part[2];
  if (month < 1 || month > 12 || day < 1 || year < 1 || year > 9999) return std::nullopt;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 29/2/2024 passes, as 28 + 1 allows it; 29/2/2025 does not.
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
  char buffer[40];  // room for any int, which the checks above have bounded
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  return std::string(buffer);
}

}  // namespace korvana::backup
