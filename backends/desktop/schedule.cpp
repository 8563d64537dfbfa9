/*
 * Converts the reminder schedule between file text and memory, and picks out what is due.
 * parse_schedule sorts the lines into reminders and other_lines; format_schedule writes the
 * header, then the other lines, then the reminders, so a mixed order is not kept. Because escape
 * leaves no raw tab or line break in a text, parsing can split on those first and unescape each
 * field afterwards.
 */
#include "desktop/schedule.h"

#include <algorithm>
#include <optional>

#include "training/reminder.h"

namespace korvana::desktop {
namespace {

constexpr std::string_view kHeader = "# Korvana reminders: local time, title, message, data";

// The backslash is escaped as well, so a text holding a backslash followed by t comes back as
// those two characters and not as a tab.
std::string escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::optional<std::string> unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // Steps on to the character after the backslash; a text ending in a lone backslash is refused.
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      // Refusing an unknown escape makes the whole line fail, so parse_schedule keeps it verbatim.
      default: return std::nullopt;
    }
  }
  return out;
}

std::optional<Reminder> parse_line(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (fields.size() != 4) return std::nullopt;
  auto at = platform::parse_iso_local(fields[0]);
  auto title = unescape(fields[1]);
  auto message = unescape(fields[2]);
  auto data = unescape(fields[3]);
  if (!at || !title || !message || !data) return std::nullopt;
  return Reminder{*at, *title, *message, *data};
}

}  // namespace

Schedule parse_schedule(std::string_view contents) {
  Schedule s;
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    // A last line without a line break ends at the end of the contents; start then passes the size
    // and the loop stops.
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // format_schedule writes the header itself; kept among other_lines, it would be repeated at
    // each save.
    if (line == kHeader) continue;
    if (auto r = parse_line(line)) {
      s.reminders.push_back(std::move(*r));
    } else if (!line.empty()) {
      s.other_lines.emplace_back(line);
    }
  }
  return s;
}

std::string format_schedule(const Schedule& schedule) {
  std::string out(kHeader);
  out += '\n';
  for (const std::string& line : schedule.other_lines) out += line + '\n';
  for (const Reminder& r : schedule.reminders) {
    out += platform::format_iso_local(r.at) + '\t' + escape(r.title) + '\t' + escape(r.message) +
           '\t' + escape(r.data) + '\n';
  }
  return out;
}

std::optional<Reminder> take_due(Schedule& schedule, platform::DateTime now) {
  std::vector<platform::DateTime> times;
  times.reserve(schedule.reminders.size());
  for (const Reminder& r : schedule.reminders) times.push_back(r.at);
  const auto shown = training::reminder_to_show(times, now);
  if (!shown) return std::nullopt;
  // Copied before the erase, which shifts the elements and would leave the index stale.
  Reminder taken = schedule.reminders[*shown];
  // The limit is inclusive: with reminders at 100, 200 and 300 and now at 200, the first two go
  // and 300 stays.
  std::erase_if(schedule.reminders, [now](const Reminder& r) { return r.at <= now; });
  return taken;
}

}  // namespace korvana::desktop
