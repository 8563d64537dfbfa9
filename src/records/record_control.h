#pragma once
// The record pages: page 1 (record_control) with the totals and the five newest training days,
// pages 2 to 4 (record_control2 to record_control4) with ten older days each.

#include <optional>
#include <string>

#include "records/record_page.h"

namespace korvana::records {

class RecordControl final : public RecordPage {
 public:
  explicit RecordControl(core::AppContext& ctx);

  // Loads "Total" and "Day", which every page then uses.
  void on_create() override;

 private:
  void draw_summary() const override;
  void on_summary_tap(rt::Point p) override;
  // Hands the next training day, or the chosen days' weekly event, to the system's calendar as
  // a file; says so if it cannot.
  void add_to_calendar();

  // The summary's values as shown; nothing changes them while the page lives.
  std::string total_text_;
  std::string days_text_;
  std::optional<std::string> next_day_text_;  // nothing: no representable date to show
  std::optional<std::string> calendar_;  // the file Add to Calendar hands on; nothing: none
};

// Pages 2 to 4: the same screen, with their own rows and links.
class RecordListControl final : public RecordPage {
 public:
  // `number` is 2, 3 or 4.
  RecordListControl(core::AppContext& ctx, int number);
};

}  // namespace korvana::records
