#include "records/history_control.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/button_words.h"
#include "core/number_text.h"
#include "records/chart_texts.h"
#include "records/columns.h"
#include "records/record_control.h"
#include "save/save_file.h"
#include "text/dates.h"
#include "text/language.h"
#include "text/translate.h"

namespace korvana::records {
namespace {

using core::ButtonPlace;
using core::Font;
using platform::Colour;

constexpr core::TextPlace kTitle = core::across(130);
// The totals, each a label and its value.
constexpr double kTotalRepsY = 210;
constexpr double kTotalDaysY = 240;
constexpr core::TextPlace kChartTitle = core::across(282);

// The chart's two views, side by side above the title, the one in force underlined.
struct ViewTab {
  chart::View view;
  std::string_view words;
  core::Band band;
};
constexpr std::array<ViewTab, 2> kViewTabs{{
    {chart::View::Days, text::N_("30 Days"), {{22, 106}, core::Range{96, 320}}},
    {chart::View::Weeks, text::N_("12 Months"), {{22, 106}, core::Range{320, 544}}},
}};
constexpr double kTabTextY = 48;
constexpr double kTabTextInset = 12;
constexpr double kTabLineY = 82;
constexpr double kTabLineInset = 40;
constexpr double kTabLine = 4;

// The axis: a line left of the bars with a tick at each label, the labels centred between the
// screen's margin and the ticks, each on its level; the dates under the baseline.
constexpr double kAxisLine = 2;
constexpr double kTick = 8;
constexpr core::TextPlace kAxisLabel{16, 0, chart::kX0 - kTick - 2, 0};
constexpr double kLabelDrop = 13;  // half a body line: a label's top above its level
constexpr double kDatesY = chart::kBottom + chart::kBaseline + 2;

// The list: its heading, then kVisibleRows rows of kRowStep units from kListTop.
constexpr double kListHeadingY = 450;
constexpr double kListTop = 480;
constexpr double kRowStep = 30;
constexpr double kListHeight = kRowStep * HistoryControl::kVisibleRows;
// The scroll bar right of the list, shown when the list is longer than the view.
constexpr double kTrackX = 600;
constexpr double kTrackWidth = 6;
constexpr double kLeastThumb = 20;

// Export and Import side by side in the strip between the list and Back, each button drawn
// centred on its band.
constexpr ButtonPlace kExport{{{705, 785}, core::Range{100, 310}}, 745, 205};
constexpr ButtonPlace kImport{{{705, 785}, core::Range{330, 540}}, 745, 435};
constexpr const ButtonPlace& kBack = core::kBottomButton;

}  // namespace

void HistoryControl::on_create() {
  announce(text::tr_ctx("screen title", "History"));
  save::SaveFile file(platform().save);
  const double total = file.read(save::keys::kTotal);
  const double days = file.read(save::keys::kDay);
  total_text_ = core::whole_number_text(total);
  days_text_ = core::whole_number_text(days);
  // A count that names no key (negative, fractional, NaN, beyond 2^53) lists no days.
  days_ = save::day_key(days) ? days : 0;
  read_days();
  if (!summary_.empty()) announce(summary_);
  read_rows();
}

void HistoryControl::read_days() {
  save::SaveFile file(platform().save);
  const int shown = static_cast<int>(std::min<double>(chart::kDays, days_));
  std::array<double, chart::kDays> reps{};
  for (int j = 0; j < shown; ++j) {
    reps[static_cast<std::size_t>(j)] = file.read_dailytotal(*save::day_key(days_ - 1 - j));
  }
  const auto date_of = [&](int j) {
    const std::string date = file.read_date(*save::day_key(days_ - 1 - j));
    return date == save::keys::kDateFallback ? std::string() : text::shown_date(date);
  };
  const std::span<const double> values = std::span(reps).first(static_cast<std::size_t>(shown));
  if (shown == 0) {
    chart_from(values, chart::kDaySlots, chart::kDays - 1, "", "");
  } else {
    chart_from(values, chart::kDaySlots, chart::kDays - shown, date_of(shown - 1), date_of(0));
  }
  summary_ = days_summary(chart::spread_of(values));
}

// The days are read newest first, up to the first one dated before the oldest week: the days are
// stored in the order they were trained. A day without a date of the app's form counts in no
// week.
void HistoryControl::read_weeks() {
  const platform::CivilDate today = platform::local_date(platform().clock.now()).value_or(platform::CivilDate{});
  chart::WeeklySums weeks(today, text::first_weekday(text::language()));
  save::SaveFile file(platform().save);
  for (double n = days_ - 1; n >= 0; --n) {
    const std::string key = *save::day_key(n);
    const auto stored = text::stored_date(file.read_date(key));
    if (!stored) continue;
    if (!weeks.add({stored->day, stored->month, stored->year}, file.read_dailytotal(key))) break;
  }
  const auto shown = [](const platform::CivilDate& d) { return text::short_date(d.day, d.month, d.year); };
  chart_from(weeks.sums(), chart::kWeekSlots, 0, shown(weeks.first_day()), shown(weeks.today()));
  summary_ = weeks_summary(chart::spread_of(weeks.sums(), chart::kWeekSlots), weeks.days());
}

void HistoryControl::chart_from(std::span<const double> values, const chart::Slots& slots, int first_slot,
                                std::string first_date, std::string last_date) {
  bars_ = chart::bars_of(values, slots);
  const double top = chart::scale_of(values, slots);
  if (top > 0) {
    axis_ = {"0", core::whole_number_text(top / 2), core::whole_number_text(top)};
  } else {
    axis_ = {};
  }
  date_places_ = chart::date_places(first_slot, slots.count - 1, slots);
  first_date_ = date_places_.both ? std::move(first_date) : std::string();
  last_date_ = std::move(last_date);
}

void HistoryControl::choose(chart::View view) {
  view_ = view;
  if (view == chart::View::Days) read_days();
  else read_weeks();
  if (!summary_.empty()) announce(summary_);
}

void HistoryControl::read_rows() {
  const double top = std::floor(offset_ / kRowStep);
  if (top == top_row_) return;
  top_row_ = top;
  save::SaveFile file(platform().save);
  for (int i = 0; i < kVisibleRows; ++i) {
    Row& row = rows_[static_cast<std::size_t>(i)];
    row.date.clear();
    row.reps.clear();
    const double n = top + i;  // places from the newest day
    if (n >= days_) continue;
    const std::string key = *save::day_key(days_ - 1 - n);
    if (std::string date = file.read_date(key); date != save::keys::kDateFallback) row.date = text::shown_date(date);
    if (const double reps = file.read_dailytotal(key); reps > 0) row.reps = core::whole_number_text(reps);
  }
}

void HistoryControl::scroll_to(double offset) {
  const double last = std::max(0.0, (days_ - kVisibleRows) * kRowStep);
  offset_ = std::clamp(offset, 0.0, last);
  read_rows();
}

void HistoryControl::on_scroll(double dy) { scroll_to(offset_ + dy); }

void HistoryControl::on_key(rt::Key key) {
  switch (key) {
    case rt::Key::Up: scroll_to(offset_ - kRowStep); break;
    case rt::Key::Down: scroll_to(offset_ + kRowStep); break;
    case rt::Key::PageUp: scroll_to(offset_ - kListHeight); break;
    case rt::Key::PageDown: scroll_to(offset_ + kListHeight); break;
    default: break;
  }
}

void HistoryControl::on_tap(rt::Point p) {
  for (const ViewTab& tab : kViewTabs) {
    if (lock_released() && tab.band.hit(p)) choose(tab.view);
  }
  if (lock_released() && kBack.band.hit(p)) {
    create<RecordControl>();
    end();
  } else if (lock_released() && kExport.band.hit(p)) {
    backup_.export_files();
  } else if (lock_released() && kImport.band.hit(p)) {
    backup_.start_import();
  }
  click();
}

void HistoryControl::on_dialog_result(const rt::DialogResult& result) {
  if (!backup_.on_dialog_result(result)) return;
  {
    // Record page 1 shows the restored file's next training day, not the one read at start.
    save::SaveFile file(platform().save);
    globals().next_training_day = file.read_stored(save::keys::kNextworkout).value_or(platform().clock.now());
  }
  ctx().sync.request(core::SyncTrigger::Restored);  // a linked device sends what the restore added
  create<HistoryControl>();
  end();
}

void HistoryControl::on_draw() {
  draw_views();
  text(Font::Title, kTitle, text::tr_ctx("screen title", "History"));
  text(Font::Body, kLabelColumn.at(kTotalRepsY), text::tr("Total Number of Reps Done"));
  text(Font::Body, kNumberColumn.at(kTotalRepsY), total_text_);
  text(Font::Body, kLabelColumn.at(kTotalDaysY), text::tr("Total Number of Training Days"));
  text(Font::Body, kNumberColumn.at(kTotalDaysY), days_text_);
  draw_chart();
  draw_list();
  image("spr_export", kExport);
  offer(core::words_of("spr_export"), kExport.band);
  image("spr_import", kImport);
  offer(core::words_of("spr_import"), kImport.band);
  image("spr_back", kBack);
  offer_back(core::words_of("spr_back"), kBack.band);
}

void HistoryControl::draw_views() const {
  for (const ViewTab& tab : kViewTabs) {
    const core::Range& x = *tab.band.x;
    text(Font::Body, {x.lo + kTabTextInset, kTabTextY, x.hi - kTabTextInset, kTabTextY}, text::tr(tab.words));
    if (tab.view == view_) rect(x.lo + kTabLineInset, kTabLineY, x.hi - x.lo - 2 * kTabLineInset, kTabLine);
    offer_choice(text::tr(tab.words), tab.words, tab.band, tab.view == view_);
  }
}

void HistoryControl::draw_chart() const {
  text(Font::Body, kChartTitle,
       view_ == chart::View::Days ? text::tr("Last 30 Training Days") : text::tr("Last 12 Months"));
  for (int i = 0; i < bars_.count; ++i) {
    const chart::Bar& b = bars_.bars[static_cast<std::size_t>(i)];
    rect(b.x, b.y, b.w, b.h);
  }
  rect(chart::kX0 - kAxisLine, chart::kTop, kAxisLine, chart::kBottom - chart::kTop, Colour::Black);
  rect(chart::kX0 - kAxisLine, chart::kBottom, chart::kX1 - chart::kX0 + kAxisLine, chart::kBaseline,
       Colour::Black);
  if (!axis_[0].empty()) {
    const std::array<double, 3> levels{chart::kBottom, chart::kHalf, chart::kTop};
    for (std::size_t i = 0; i < levels.size(); ++i) {
      rect(chart::kX0 - kTick, levels[i] - kAxisLine / 2, kTick, kAxisLine, Colour::Black);
      text(Font::Body, kAxisLabel.at(levels[i] - kLabelDrop), axis_[i]);
    }
  }
  const auto date_at = [](double centre) {
    return core::TextPlace{centre - chart::kDateRoom / 2, kDatesY, centre + chart::kDateRoom / 2, kDatesY};
  };
  if (!first_date_.empty()) text(Font::Body, date_at(date_places_.first), first_date_);
  if (!last_date_.empty()) text(Font::Body, date_at(date_places_.last), last_date_);
}

void HistoryControl::draw_list() const {
  text(Font::Body, kLabelColumn.at(kListHeadingY), text::tr("Date"));
  text(Font::Body, kNumberColumn.at(kListHeadingY), text::tr("Reps Done"));
  if (days_ == 0) text(Font::Body, core::across(kListTop), text::tr("No training days yet."));
  for (int i = 0; i < kVisibleRows; ++i) {
    const Row& row = rows_[static_cast<std::size_t>(i)];
    const double y = kListTop + kRowStep * i;
    if (!row.date.empty()) text(Font::Body, kLabelColumn.at(y), row.date);
    if (!row.reps.empty()) text(Font::Body, kNumberColumn.at(y), row.reps);
  }
  if (days_ <= kVisibleRows) return;
  const double thumb = std::max(kLeastThumb, kListHeight * kVisibleRows / days_);
  const double last = (days_ - kVisibleRows) * kRowStep;
  rect(kTrackX, kListTop + (kListHeight - thumb) * offset_ / last, kTrackWidth, thumb);
}

}  // namespace korvana::records
