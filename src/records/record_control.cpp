#include "records/record_control.h"

#include <array>
#include <limits>

#include "core/button_words.h"
#include "core/number_text.h"
#include "platform/date_time.h"
#include "records/columns.h"
#include "records/history_control.h"
#include "records/training_calendar.h"
#include "save/save_file.h"
#include "text/dates.h"
#include "text/translate.h"

namespace korvana::records {
namespace {

using core::Band;
using core::Font;
using core::Range;

constexpr double kInf = std::numeric_limits<double>::infinity();
// Pages 2 and 3 split their link strip at x 370: Previous left of it, Next right of it. Page 4's
// Previous ends higher, at y 675.
constexpr Band kSplitNext{{645, 699}, Range{370, kInf}};
constexpr Band kSplitPrevious{{645, 699}, Range{-kInf, 370}};
constexpr Band kLastPrevious{{645, 675}, Range{-kInf, 370}};

// Add to Calendar: right of the next training day's date, 80 units tall (45 CSS pixels on a
// phone 360 pixels wide), the picture in its middle.
constexpr core::ButtonPlace kAddToCalendar{{{363, 443}, Range{566, kInf}}, 403, 604};

// History: a button in the free space above the title, 85 units tall.
constexpr core::ButtonPlace kHistory{{{125, 210}}, 168};

// The summary's rows, each a label and its value.
constexpr double kTotalRepsY = 330;
constexpr double kTotalDaysY = 360;
constexpr double kNextDayY = 390;
// The next training day's date keeps to its column's middle, clear of the calendar button.
constexpr core::TextPlace kNextDay{452, kNextDayY, 568, kNextDayY};

constexpr PageLayout kFirstPage{"record_control", 1, 1, 5, 450, 630, Band{{600, 699}}, std::nullopt};

constexpr std::array<PageLayout, 3> kListPages{{
    {"record_control2", 2, 6, 10, 330, 660, kSplitNext, kSplitPrevious},
    {"record_control3", 3, 16, 10, 330, 660, kSplitNext, kSplitPrevious},
    {"record_control4", 4, 26, 10, 330, 660, std::nullopt, kLastPrevious},
}};

const PageLayout& list_page(int number) { return kListPages.at(static_cast<std::size_t>(number - 2)); }

}  // namespace

RecordControl::RecordControl(core::AppContext& ctx) : RecordPage(ctx, kFirstPage) {}

void RecordControl::on_create() {
  RecordPage::on_create();
  save::SaveFile file(platform().save);
  globals().total_repetitions = file.read(save::keys::kTotal);
  globals().days_done = file.read(save::keys::kDay);
  total_text_ = core::whole_number_text(globals().total_repetitions);
  days_text_ = core::whole_number_text(globals().days_done);
  // A stored value that is no representable date-time shows no date.
  if (auto date = platform::local_date(globals().next_training_day)) {
    next_day_text_ = text::short_date(date->day, date->month, date->year);
  }
  calendar_ = calendar_file(file, platform().clock.now());
}

void RecordControl::on_summary_tap(rt::Point p) {
  if (calendar_ && kAddToCalendar.band.hit(p)) add_to_calendar();
  if (kHistory.band.hit(p)) {
    create<HistoryControl>();
    end();
  }
}

void RecordControl::add_to_calendar() {
  if (auto s = platform().browser.open_file(kCalendarFileName, *calendar_); !s.is_ok()) {
    platform().dialogs.show_message(text::fill(text::tr("The calendar file could not be saved: %s"), {s.message()}));
  }
}

void RecordControl::draw_summary() const {
  image("spr_history", kHistory);
  offer(core::words_of("spr_history"), kHistory.band);
  text(Font::Body, kLabelColumn.at(kTotalRepsY), text::tr("Total Number of Reps Done"));
  text(Font::Body, kNumberColumn.at(kTotalRepsY), total_text_);
  text(Font::Body, kLabelColumn.at(kTotalDaysY), text::tr("Total Number of Training Days"));
  text(Font::Body, kNumberColumn.at(kTotalDaysY), days_text_);
  text(Font::Body, kLabelColumn.at(kNextDayY), text::tr("Next Training Day"));
  if (next_day_text_) text(Font::Body, kNextDay, *next_day_text_);
  if (calendar_) {
    image("spr_add_to_calendar", kAddToCalendar);
    offer(core::kAddToCalendarWords, kAddToCalendar.band);
  }
}

RecordListControl::RecordListControl(core::AppContext& ctx, int number)
    : RecordPage(ctx, list_page(number)) {}

}  // namespace korvana::records
