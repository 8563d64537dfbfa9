#pragma once
// The history screen: the totals, a bar chart of the last 30 training days and every training
// day, newest first, in a list that scrolls. Only the rows in view are read from the save file,
// when the screen opens and when the list moves; a steady frame reads nothing.

#include <array>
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
  void read_chart();
  void draw_chart() const;
  void draw_list() const;

  HistoryBackup backup_;
  std::string total_text_;
  std::string days_text_;
  double days_ = 0;  // the training days stored: keys 0 to days_ - 1
  double offset_ = 0;
  double top_row_ = -1;  // the row at the top of the list, 0 = the newest day; -1: none read
  std::array<Row, kVisibleRows> rows_;
  chart::Bars bars_;
};

}  // namespace korvana::records
