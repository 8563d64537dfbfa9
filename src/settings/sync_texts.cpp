#include "settings/sync_texts.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "text/dates.h"
#include "text/translate.h"

namespace korvana::settings {
namespace {

// "18:05".
std::string clock_text(const platform::CivilDateTime& t) {
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", t.hour % 100, t.minute % 100);
  return clock;
}

// "Skipped: a.json, b.json, notes.txt and 2 more": the first three names in order, then how
// many more.
std::string skipped_text(std::vector<std::string> names) {
  constexpr std::size_t kShown = 3;
  std::sort(names.begin(), names.end());
  std::string shown;
  for (std::size_t i = 0; i < names.size() && i < kShown; ++i) shown += (i == 0 ? "" : ", ") + names[i];
  if (names.size() <= kShown) {
    // TRANSLATORS: on the sync screen; %s is a list of file names in the folder.
    return text::fill(text::tr("Skipped: %s"), {shown});
  }
  const std::size_t more = names.size() - kShown;
  // TRANSLATORS: on the sync screen; %s is a list of three file names, %d how many more were skipped.
  return text::fill(text::tr_n("Skipped: %s and %d more", "Skipped: %s and %d more", more),
                    {shown, std::to_string(more)});
}

}  // namespace

std::string when_text(platform::DateTime t) {
  const auto local = platform::local_date_time(t);
  if (!local) return {};
  return text::short_date(local->date.day, local->date.month, local->date.year) + " " +
         clock_text(*local);
}

std::string sync_caption(const sync::Synchronizer& s, bool linked, platform::DateTime now) {
  // TRANSLATORS: the settings' line beside its sync icon, how sync stands ("Sync" a noun);
  // about 24 letters of room. The same for the lines that follow.
  if (!linked) return std::string(text::tr("Sync: not linked"));
  // TRANSLATORS: beside the settings' sync icon, while a sync is under way.
  if (s.running()) return std::string(text::tr("Sync: syncing\u2026"));
  const auto& last = s.last();
  // TRANSLATORS: beside the settings' sync icon, linked and not synced since the app started.
  if (!last) return std::string(text::tr("Sync: linked"));
  // TRANSLATORS: beside the settings' sync icon, the last sync failed.
  if (!last->failure.empty()) return std::string(text::tr("Sync: failed"));
  // Today's time, else the day: the line has room for one of them.
  const auto then = platform::local_date_time(last->when);
  const auto today = platform::local_date(now);
  // TRANSLATORS: beside the settings' sync icon, the last sync went well.
  if (!then || !today) return std::string(text::tr("Sync: synced"));
  const bool same_day =
      then->date.day == today->day && then->date.month == today->month && then->date.year == today->year;
  // TRANSLATORS: beside the settings' Sync button; %s is a time today (18:05) or a date.
  return text::fill(text::tr("Sync: synced %s"),
                    {same_day ? clock_text(*then)
                              : text::short_date(then->date.day, then->date.month, then->date.year)});
}

std::string last_sync_text(const sync::Synchronizer& s) {
  if (s.running()) return std::string(text::tr("Syncing\u2026"));
  const auto& last = s.last();
  if (!last) return std::string(text::tr("Not synced since Korvana started."));
  if (!last->failure.empty()) {
    // TRANSLATORS: %s is the date and time of the failed sync; the reason follows on a line of its own.
    return text::fill(text::tr("Failed %s:"), {when_text(last->when)}) + "\r\n" + last->failure;
  }
  const sync::Summary& summary = *last->summary;
  const int devices = summary.other_devices + 1;
  std::string out = when_text(last->when) + "\r\n" +
                    text::fill(text::tr_n("%d device", "%d devices", devices), {std::to_string(devices)}) + ", " +
                    text::fill(text::tr_n("%d training day", "%d training days", summary.days_here),
                               {std::to_string(summary.days_here)});
  if (const std::string taken = sync::taken_text(summary); !taken.empty()) out += "\r\n" + taken;
  if (!summary.skipped.empty()) out += "\r\n" + skipped_text(summary.skipped);
  return out;
}

}  // namespace korvana::settings
