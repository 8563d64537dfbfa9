/*
 * Builds the text of an iCalendar file holding one half-hour training event with an alarm at its
 * start. `calendar_file` picks the event from the reminder setting: a weekly one on the chosen
 * days, or a single one at the stored next training day. Both go through `calendar`, which lists
 * the lines unfolded and passes each through `folded_line` for its length limit and CRLF. Start
 * times are checked for a four-digit year on the way in, since `calendar` itself puts a default
 * date in place of one it cannot convert.
 */
#include "records/training_calendar.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "save/reminder_setting.h"
#include "training/reminder_days.h"
#include "text/translate.h"

namespace korvana::records {
namespace {

constexpr std::size_t kLineOctets = 75;

// `basic_date` pads the year to four digits, so year 10000 would give nine digits instead of
// eight.
bool calendar_year(const platform::CivilDateTime& t) {
  return t.date.year >= 1 && t.date.year <= 9999;
}

// The UTC calendar date-time of `t`, for DTSTAMP.
std::optional<platform::CivilDateTime> utc_date_time(platform::DateTime t) {
  // Casting NaN or a value beyond `time_t` to an integer is undefined, so the range is checked
  // before the cast.
  if (!std::isfinite(t) || std::abs(t) > 1e12) return std::nullopt;
  const std::time_t seconds = static_cast<std::time_t>(std::floor(t));
  std::tm tm{};
  if (!gmtime_r(&seconds, &tm)) return std::nullopt;
  return platform::CivilDateTime{{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900},
                                 tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string basic_date(const platform::CivilDate& d) {
  char out[16];
  std::snprintf(out, sizeof out, "%04d%02d%02d", d.year, d.month, d.day);
  return out;
}

// 20250202T103000: the form of DTSTART (local) and, with a Z, DTSTAMP (UTC).
std::string basic_date_time(const platform::CivilDateTime& t) {
  char out[16];
  std::snprintf(out, sizeof out, "T%02d%02d%02d", t.hour, t.minute, t.second);
  return basic_date(t.date) + out;
}

}  // namespace

// The local time serves only for the check; the stored value is returned unchanged.
std::optional<platform::DateTime> stored_next_training_day(const save::SaveFile& file) {
  auto day = file.read_stored(save::keys::kNextworkout);
  if (!day) return std::nullopt;
  auto local = platform::local_date_time(*day);
  if (!local || !calendar_year(*local)) return std::nullopt;
  return day;
}

// Takes a line without its line break. 160 ASCII octets become 75, then a space and 74, then a
// space and the last 11.
std::string folded_line(std::string_view line) {
  std::string out;
  std::size_t room = kLineOctets;
  while (line.size() > room) {
    std::size_t cut = room;
    // Back up to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    // A cut of 0 would remove nothing and loop forever.
    if (cut == 0) cut = room;  // not UTF-8 after all: cut at the octet limit
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    room = kLineOctets - 1;  // the leading space counts
  }
  out.append(line);
  out += "\r\n";
  return out;
}

namespace {

// A TEXT value: backslash, semicolon, comma and line breaks escaped.
std::string calendar_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    // "a,b" followed by CR LF becomes `a\,b\n`: dropping the CR leaves one escaped break per CR LF
    // pair.
    if (c == '\\' || c == ';' || c == ',') out += '\\';
    if (c == '\r') continue;
    out += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return out;
}

}  // namespace

namespace {

// Indexed by the bit number in `days`: bit 0 is Monday, bit 6 Sunday.
constexpr std::string_view kByDay[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// The calendar of one event starting at `start` (floating local time) under `uid`, with the
// extra lines `recurrence` (none for a single event).
std::string calendar(const std::string& uid, platform::DateTime start, platform::DateTime stamp,
                     const std::vector<std::string>& recurrence) {
  const std::string title = calendar_text(text::tr("Time to Workout!"));
  const platform::CivilDateTime local =
      platform::local_date_time(start).value_or(platform::CivilDateTime{});
  const platform::CivilDateTime utc = utc_date_time(stamp).value_or(platform::CivilDateTime{});
  // With an empty `uid` the identifier comes from the local date, so exporting the same day again
  // repeats it.
  std::vector<std::string> lines{
      "BEGIN:VCALENDAR",
      "VERSION:2.0",
      "PRODID:-//Korvana//Korvana training reminder//EN",
      "CALSCALE:GREGORIAN",
      "BEGIN:VEVENT",
      uid.empty() ? "UID:training-" + basic_date(local.date) + "@korvana.app" : "UID:" + uid,
      "DTSTAMP:" + basic_date_time(utc) + "Z",
      "DTSTART:" + basic_date_time(local),
  };
  // The recurrence belongs to the event, so it must come before the alarm opens.
  lines.insert(lines.end(), recurrence.begin(), recurrence.end());
  lines.insert(lines.end(), {"DURATION:PT30M", "SUMMARY:" + title, "BEGIN:VALARM",
                             "ACTION:DISPLAY", "DESCRIPTION:" + title, "TRIGGER:PT0S",
                             "END:VALARM", "END:VEVENT", "END:VCALENDAR"});
  std::string out;
  for (const std::string& line : lines) out += folded_line(line);
  return out;
}

}  // namespace

std::string training_calendar(platform::DateTime start, platform::DateTime stamp) {
  return calendar("", start, stamp, {});
}

std::optional<std::string> weekly_training_calendar(unsigned days, int minute,
                                                    platform::DateTime now,
                                                    platform::DateTime stamp) {
  const auto first = training::chosen_day_reminders(days, minute, now, std::nullopt, 8);  // a week and a day: today's time may have passed
  if (first.empty()) return std::nullopt;
  if (auto local = platform::local_date_time(first.front()); !local || !calendar_year(*local)) {
    return std::nullopt;
  }
  std::string by_day;
  // `days` = 21 (bits 0, 2 and 4) gives "MO,WE,FR"; bits above 6 are ignored.
  for (int d = 0; d < 7; ++d) {
    if (!(days & (1u << d))) continue;
    if (!by_day.empty()) by_day += ',';
    by_day += kByDay[d];
  }
  return calendar("training-weekly@korvana.app", first.front(), stamp,
                  {"RRULE:FREQ=WEEKLY;BYDAY=" + by_day});
}

std::optional<std::string> calendar_file(const save::SaveFile& file, platform::DateTime now) {
  const save::ReminderSetting reminders = save::read_reminders(file);
  // With chosen days that yield no reminder the result is nothing; the stored next training day is
  // not used instead.
  if (reminders.mode == save::ReminderMode::ChosenDays) {
    return weekly_training_calendar(reminders.days, reminders.minute, now, now);
  }
  if (auto day = stored_next_training_day(file)) return training_calendar(*day, now);
  return std::nullopt;
}

}  // namespace korvana::records
