/*
 * Edits one ReminderSetting held in memory: on_create loads it, a tap changes it and store()
 * writes the whole of it, while on_draw shows its present state. Scheduling waits for on_end, so
 * several taps in one visit lead to one new schedule. Drawing and hit testing place the lines by
 * the same constants and helpers, which keeps what is shown and what answers together.
 */
#include "settings/reminders_control.h"

#include <array>
#include <cstdio>
#include <string>

#include "core/button_words.h"
#include "core/layout.h"
#include "save/save_file.h"
#include "settings/coach_control.h"
#include "text/language.h"
#include "text/translate.h"
#include "training/reminder_plan.h"

namespace korvana::settings {
namespace {

using core::Band;
using core::Font;
using core::Range;
using core::TextPlace;
using save::ReminderMode;

constexpr TextPlace kTitle = core::across(90);

// The three modes, a line each; the one in force is marked by a bar at its left.
struct ModeLine {
  ReminderMode mode;
  std::string_view words;
  double y0;
};
// The tops lie kModeHeight apart, so the bands join without a gap; the last ends at 330, above
// kDaysTop.
constexpr std::array<ModeLine, 3> kModes{{
    {ReminderMode::AfterTrainingDay, text::N_("After Each Training Day"), 150},
    {ReminderMode::ChosenDays, text::N_("On Chosen Days"), 210},
    {ReminderMode::Off, text::N_("Off"), 270},
}};
constexpr double kModeHeight = 60;
constexpr double kModeTextDrop = 16;

// The weekdays, Monday first as the save file's bits count them.
constexpr std::array<std::string_view, 7> kWeekdays{
    text::N_("Monday"), text::N_("Tuesday"),  text::N_("Wednesday"), text::N_("Thursday"),
    text::N_("Friday"), text::N_("Saturday"), text::N_("Sunday")};
// For chosen days, a line per weekday under the modes: its name at the left, On or Off at the
// right.
constexpr double kDaysTop = 345;
// Seven rows from 345 end at 695, above the time's band at 710. Rows of 53 would reach 716 and
// overlap it.
constexpr double kDayHeight = 50;
constexpr double kDayTextDrop = 12;
constexpr double kDayNameX = 120;
constexpr double kDayStateX = 520;

// The time between Earlier (left) and Later (right).
constexpr Band kEarlier{{710, 790}, Range{0, 200}};
constexpr Band kLater{{710, 790}, Range{440, 640}};
constexpr TextPlace kEarlierCaption{0, 734, 200, 734};
constexpr TextPlace kLaterCaption{440, 734, 640, 734};
constexpr TextPlace kTime{200, 730, 440, 730};
constexpr int kStep = 5;
constexpr int kDayMinutes = 24 * 60;

Band mode_band(const ModeLine& m) { return Band{{m.y0, m.y0 + kModeHeight}}; }

// The weekday drawn in row `row`: the language's week from its first day.
int weekday_in_row(int row) { return (row + text::first_weekday(text::language())) % 7; }

Band day_band(int row) {
  const double y0 = kDaysTop + row * kDayHeight;
  return Band{{y0, y0 + kDayHeight}};
}

// Expects a minute of the day, 0 to 1439: 1435 gives 1435 / 60 = 23 and 1435 % 60 = 55, so
// "23:55".
std::string time_text(int minute) {
  char out[16];
  std::snprintf(out, sizeof out, "%02d:%02d", minute / 60, minute % 60);
  return out;
}

}  // namespace

void RemindersControl::on_create() {
  save::SaveFile file(platform().save);
  setting_ = save::read_reminders(file);
  announce(text::tr("Reminders"));
}

void RemindersControl::on_end() {
  // A visit without a change leaves the existing schedule as it is.
  if (!changed_) return;
  save::SaveFile file(platform().save);
  training::schedule_reminders(platform(), file);
}

void RemindersControl::store() {
  save::SaveFile file(platform().save);
  save::write_reminders(file, setting_);
  // Stays set for the rest of the visit, even if a later tap puts the old value back.
  changed_ = true;
}

void RemindersControl::on_tap(rt::Point p) {
  if (lock_released()) {
    for (const ModeLine& m : kModes) {
      if (mode_band(m).hit(p)) {
        setting_.mode = m.mode;
        store();
      }
    }
    // Sees the mode this same tap may just have chosen. The rows below lie clear of the mode
    // lines, so choosing chosen days cannot also switch a weekday.
    if (setting_.mode == ReminderMode::ChosenDays) {
      for (int row = 0; row < 7; ++row) {
        if (day_band(row).hit(p)) {
          // Rows follow the language's week, bits do not. Where first_weekday is 6, row 0 gives (0
          // + 6) % 7 = 6 and flips Sunday's bit.
          setting_.days ^= 1u << weekday_in_row(row);
          store();
        }
      }
      if (kEarlier.hit(p) || kLater.hit(p)) {
        // Earlier adds a day less one step, so the sum is not negative when % is taken: from
        // 00:00, 0 + 1435 gives 23:55, and Later from there wraps to 0.
        const int step = kEarlier.hit(p) ? kDayMinutes - kStep : kStep;
        setting_.minute = (setting_.minute + step) % kDayMinutes;
        store();
      }
    }
    if (core::kBottomButton.band.hit(p)) {
      create<CoachControl>();
      end();
    }
  }
  click();
}

void RemindersControl::on_draw() {
  text(Font::Title, kTitle, text::tr("Reminders"));
  for (const ModeLine& m : kModes) {
    if (m.mode == setting_.mode) rect(60, m.y0 + 10, 12, kModeHeight - 20);
    text(Font::Body, core::across(m.y0 + kModeTextDrop), text::tr(m.words));
    offer_choice(text::tr(m.words), m.words, mode_band(m), m.mode == setting_.mode);
  }
  if (setting_.mode == ReminderMode::ChosenDays) {
    for (int row = 0; row < 7; ++row) {
      const int weekday = weekday_in_row(row);
      const double y = kDaysTop + row * kDayHeight + kDayTextDrop;
      const std::string_view day = kWeekdays[static_cast<std::size_t>(weekday)];
      // The name's box runs from 20 to 420, where the box of On or Off begins, so the two do not
      // overlap.
      text(Font::Body, {kDayNameX - 100, y, kDayStateX - 100, y, platform::Align::Left},
           text::tr(day));
      const bool on = (setting_.days & (1u << weekday)) != 0;
      text(Font::Body, {kDayStateX - 100, y, kDayStateX + 100, y}, 
           on ? text::tr_ctx("weekday switch", "On") : text::tr_ctx("weekday switch", "Off"));
      offer_choice(text::tr(day), day, day_band(row), on);
    }
    text(Font::Body, kEarlierCaption, text::tr("Earlier"));
    offer("Earlier", kEarlier);
    text(Font::Title, kTime, time_text(setting_.minute));
    text(Font::Body, kLaterCaption, text::tr("Later"));
    offer("Later", kLater);
  }
  image("spr_back", core::kBottomButton);
  offer_back(core::words_of("spr_back"), core::kBottomButton.band);
}

}  // namespace korvana::settings
