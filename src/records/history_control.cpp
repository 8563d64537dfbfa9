#include "records/history_control.h"

#include <algorithm>
#include <cmath>

#include "core/button_words.h"
#include "core/number_text.h"
#include "records/columns.h"
#include "records/record_control.h"
#include "save/save_file.h"
#include "sync/synchronizer.h"
#include "text/dates.h"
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

// The chart: one slot of kSlot units per day across kChartX0 to kChartX1, the newest day's
// at the right; its bars stand on the baseline at kChartBottom and reach up to kChartTop.
constexpr double kChartX0 = 80;
constexpr double kSlot = 16;
constexpr double kChartX1 = kChartX0 + kSlot * HistoryControl::kChartDays;
constexpr double kBarWidth = 12;
constexpr double kChartTop = 318;
constexpr double kChartBottom = 435;
constexpr double kBaseline = 2;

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

// A stored day's repetitions as the chart counts them: nothing stored, negative or not a finite
// number counts as none.
double charted(double reps) { return std::isfinite(reps) && reps > 0 ? reps : 0; }

}  // namespace

void HistoryControl::on_create() {
  start_lock(con);
  announce(text::tr_ctx("screen title", "History"));
  save::SaveFile file(platform().save);
  const double total = file.read(save::keys::kTotal);
  const double days = file.read(save::keys::kDay);
  total_text_ = core::whole_number_text(total);
  days_text_ = core::whole_number_text(days);
  // A count that names no key (negative, fractional, NaN, beyond 2^53) lists no days.
  days_ = save::day_key(days) ? days : 0;
  read_chart();
  read_rows();
}

void HistoryControl::read_chart() {
  save::SaveFile file(platform().save);
  const int shown = static_cast<int>(std::min<double>(kChartDays, days_));
  std::array<double, kChartDays> reps{};
  double most = 0;
  for (int j = 0; j < shown; ++j) {
    reps[static_cast<std::size_t>(j)] = charted(file.read_dailytotal(*save::day_key(days_ - 1 - j)));
    most = std::max(most, reps[static_cast<std::size_t>(j)]);
  }
  bar_count_ = 0;
  if (most <= 0) return;
  // Day j places before the newest stands in slot kChartDays - 1 - j.
  for (int j = 0; j < shown; ++j) {
    const double h = (kChartBottom - kChartTop) * reps[static_cast<std::size_t>(j)] / most;
    if (h <= 0) continue;
    const double x = kChartX0 + kSlot * (kChartDays - 1 - j) + (kSlot - kBarWidth) / 2;
    bars_[static_cast<std::size_t>(bar_count_++)] = {x, kChartBottom - h, kBarWidth, h};
  }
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
  if (con.released() && kBack.band.hit(p)) {
    create<RecordControl>();
    end();
  } else if (con.released() && kExport.band.hit(p)) {
    backup_.export_files();
  } else if (con.released() && kImport.band.hit(p)) {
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
  ctx().sync.request(sync::Trigger::Restored);  // a linked device sends what the restore added
  create<HistoryControl>();
  end();
}

void HistoryControl::on_draw() {
  text(Font::Title, kTitle, text::tr_ctx("screen title", "History"));
  text(Font::Body, kLabelColumn.at(kTotalRepsY), text::tr("Total Number of Reps Done"));
  text(Font::Body, kNumberColumn.at(kTotalRepsY), total_text_);
  text(Font::Body, kLabelColumn.at(kTotalDaysY), text::tr("Total Number of Training Days"));
  text(Font::Body, kNumberColumn.at(kTotalDaysY), days_text_);
  draw_chart();
  draw_list();
  image("spr_export", kExport);
  offer(core::words_of("spr_export"), kExport.band, &con);
  image("spr_import", kImport);
  offer(core::words_of("spr_import"), kImport.band, &con);
  image("spr_back", kBack);
  offer_back(core::words_of("spr_back"), kBack.band, &con);
}

void HistoryControl::draw_chart() const {
  text(Font::Body, kChartTitle, text::tr("Last 30 Training Days"));
  for (int i = 0; i < bar_count_; ++i) {
    const Bar& b = bars_[static_cast<std::size_t>(i)];
    rect(b.x, b.y, b.w, b.h);
  }
  rect(kChartX0, kChartBottom, kChartX1 - kChartX0, kBaseline, Colour::Black);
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
