#pragma once
// The history screen: the totals, a bar chart and every training day, newest first, in a list
// that scrolls. The chart shows the last 30 training days or, after "12 Months", the last 12
// months as weekly sums ("30 Days" goes back; the screen opens on it each time), with its scale
// and the first and last dates, and says what it shows to screen readers. Only the rows in view
// are read from the save file, when the screen opens and when the list moves, and the chart's
// days when it opens and when its view changes; a steady frame reads nothing.

#include <array>
#include <span>
#include <string>

#include "core/app_controller.h"
#include "records/chart.h"
#include "records/history_backup.h"

namespace korvana::records {

class HistoryControl final : public core::AppController {
 public:
  explicit HistoryControl(core::AppContext& ctx) : AppController(ctx, core::HasLock::Yes), backup_(ctx) {}

  std::string_view name() const override { return "history_control"; }

  static constexpr int kVisibleRows = 7;

  void on_create() override;
  void on_tap(rt::Point p) override;
  void on_key(rt::Key key) override;
  void on_scroll(double dy) override;
  void on_dialog_result(const rt::DialogResult& result) override;
  void on_draw() override;

 private:
  struct Row {
    std::string date;  // empty: no date stored
    std::string reps;  // empty: no repetitions stored
  };

  // The list's scroll position in canvas units, kept between 0 and the last row's; the rows in
  // view are read again when the top row changes.
  void scroll_to(double offset);
  void read_rows();
  void read_days();
  void read_weeks();
  // The chart's drawing from `values` (newest slot first) in `slots`, dated from `first_date`
  // (the slot `first_slot`) to `last_date` (the newest).
  void chart_from(std::span<const double> values, const chart::Slots& slots, int first_slot,
                  std::string first_date, std::string last_date);
  void choose(chart::View view);
  void draw_views() const;
  void draw_chart() const;
  void draw_list() const;

  HistoryBackup backup_;
  std::string total_text_;
  std::string days_text_;
  double days_ = 0;  // the training days stored: keys 0 to days_ - 1
  double offset_ = 0;
  double top_row_ = -1;  // the row at the top of the list, 0 = the newest day; -1: none read
  std::array<Row, kVisibleRows> rows_;
  // The chart in its view: the bars, the axis's labels (0, half, top; none without bars), the
  // dates under it and where, and what a screen reader is told of it.
  chart::View view_ = chart::View::Days;
  chart::Bars bars_;
  std::array<std::string, 3> axis_;
  std::string first_date_, last_date_;
  chart::DatePlaces date_places_;
  std::string summary_;
};

}  // namespace korvana::records
