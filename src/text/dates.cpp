#include "text/dates.h"

#include <charconv>

#include "text/translate.h"

namespace korvana::text {
namespace {

std::string padded(int value, bool two_digits) {
  std::string digits = std::to_string(value);
  if (two_digits && digits.size() < 2) digits.insert(0, 1, '0');
  return digits;
}

// A whole number of 1 to `most_digits` digits, nothing else.
bool read_number(std::string_view text, std::size_t most_digits, int& out) {
  if (text.empty() || text.size() > most_digits) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string short_date(int day, int month, int year) {
  // TRANSLATORS: the short numeric date of your language: d or dd is the day (dd with a leading
  // zero), M or MM the month, yyyy the year; any other character stays as written.
  const std::string_view pattern = tr_ctx("short date", "d/M/yyyy");
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == pattern[i]) ++run;
    const char c = pattern[i];
    if (c == 'd' && run <= 2) out += padded(day, run == 2);
    else if (c == 'M' && run <= 2) out += padded(month, run == 2);
    else if (c == 'y' && run == 4) out += std::to_string(year);
    else out.append(pattern.substr(i, run));
    i += run;
  }
  return out;
}

std::optional<DayMonthYear> stored_date(std::string_view stored) {
  const std::size_t first = stored.find('/');
  const std::size_t second = first == std::string_view::npos ? first : stored.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  int day = 0, month = 0, year = 0;
  if (!read_number(stored.substr(0, first), 2, day) ||
      !read_number(stored.substr(first + 1, second - first - 1), 2, month) ||
      !read_number(stored.substr(second + 1), 6, year) || day < 1 || day > 31 || month < 1 ||
      month > 12) {
    return std::nullopt;
  }
  // Only a text exactly as the app writes it counts, so "05/03/2024" is none.
  if (std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year) != stored) {
    return std::nullopt;
  }
  return DayMonthYear{day, month, year};
}

std::string shown_date(std::string_view stored) {
  const auto date = stored_date(stored);
  return date ? short_date(date->day, date->month, date->year) : std::string(stored);
}

}  // namespace korvana::text
