#include "records/history_control.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/button_words.h"
#include "core/number_text.h"
#include "records/columns.h"
#include "records/record_control.h"
#include "save/save_file.h"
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
  read_chart();
  read_rows();
}

void HistoryControl::read_chart() {
  save::SaveFile file(platform().save);
  const int shown = static_cast<int>(std::min<double>(chart::kDays, days_));
  std::array<double, chart::kDays> reps{};
  for (int j = 0; j < shown; ++j) {
    reps[static_cast<std::size_t>(j)] = file.read_dailytotal(*save::day_key(days_ - 1 - j));
  }
  bars_ = chart::bars_of(std::span(reps).first(static_cast<std::size_t>(shown)));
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

void HistoryControl::draw_chart() const {
  text(Font::Body, kChartTitle, text::tr("Last 30 Training Days"));
  for (int i = 0; i < bars_.count; ++i) {
    const chart::Bar& b = bars_.bars[static_cast<std::size_t>(i)];
    rect(b.x, b.y, b.w, b.h);
  }
  rect(chart::kX0, chart::kBottom, chart::kX1 - chart::kX0, chart::kBaseline, Colour::Black);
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
