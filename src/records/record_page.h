#pragma once
// What the four record pages share: the input lock, the tap bands, the list of training days
// read from the save file on every draw, and the links between the pages.

#include <optional>
#include <string_view>

#include "core/app_controller.h"
#include "core/layout.h"

namespace korvana::records {

// One record page: which training days it lists and which neighbours it links to.
struct PageLayout {
  std::string_view name;
  int number;                            // 1 to 4
  int newest;                            // the top row's place among the newest days, 1 = newest
  int rows;
  double header_y;                       // the list's heading; the rows follow every 30 below it
  double links_y;                        // "<<< Previous" and "Next >>>"
  std::optional<core::Band> next;       // nothing: no Next on this page
  std::optional<core::Band> previous;   // nothing: no Previous on this page
};

class RecordPage : public core::AppController {
 public:
  std::string_view name() const final { return layout_.name; }

  void on_create() override;
  void on_tap(rt::Point p) final;
  void on_draw() final;

 protected:
  RecordPage(core::AppContext& ctx, const PageLayout& layout)
      : AppController(ctx, core::HasLock::Yes), layout_(layout) {}

  // What a page shows between the title and the list; nothing unless a page adds it.
  virtual void draw_summary() const {}
  // A tap once the input lock is released, for the controls of the page's summary.
  virtual void on_summary_tap(rt::Point /*p*/) {}

 private:
  // Creates page `number` and ends this one.
  void open_page(int number);
  void draw_rows() const;

  const PageLayout& layout_;
};

}  // namespace korvana::records
