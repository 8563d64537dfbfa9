#include "records/record_page.h"

#include <string>

#include "core/button_words.h"
#include "core/number_text.h"
#include "records/columns.h"
#include "records/record_control.h"
#include "save/save_file.h"
#include "services/share_control.h"
#include "text/dates.h"
#include "text/translate.h"

namespace korvana::records {
namespace {

using core::Font;

constexpr core::ButtonPlace kFacebook{{{700, 800}}, 750};
constexpr core::TextPlace kTitle = core::across(230);

constexpr double kRowStep = 30;

}  // namespace

void RecordPage::on_create() {
  announce(layout_.number == 1 ? std::string(text::tr_ctx("screen title", "Record"))
                               : text::fill(text::tr("Record, page %d"), {std::to_string(layout_.number)}));
}

void RecordPage::on_tap(rt::Point p) {
  if (lock_released()) {
    if (layout_.next && layout_.next->hit(p)) open_page(layout_.number + 1);
    if (layout_.previous && layout_.previous->hit(p)) open_page(layout_.number - 1);
    if (kFacebook.band.hit(p)) services::share_record(ctx());
    if (core::kBottomButton.band.hit(p)) go_to(core::Room::MainMenu);
    on_summary_tap(p);
  }
  click();
}

void RecordPage::open_page(int number) {
  if (number == 1) {
    create<RecordControl>();
  } else {
    create<RecordListControl>(number);
  }
  end();
}

void RecordPage::on_draw() {
  text(Font::Title, kTitle, text::tr_ctx("screen title", "Record"));
  draw_summary();
  text(Font::Body, kLabelColumn.at(layout_.header_y), text::tr("Last 35 Training Days"));
  text(Font::Body, kNumberColumn.at(layout_.header_y), text::tr("Reps Done"));
  draw_rows();
  if (layout_.previous) text(Font::Body, kLabelColumn.at(layout_.links_y), text::tr("<<< Previous"));
  if (layout_.next) text(Font::Body, kNumberColumn.at(layout_.links_y), text::tr("Next >>>"));
  image("spr_fb", kFacebook);
  image("spr_continue", core::kBottomButton);
  if (layout_.previous) offer(core::kPreviousWords, *layout_.previous);
  if (layout_.next) offer(core::kNextWords, *layout_.next);
  offer(core::words_of("spr_fb"), kFacebook.band);
  offer_back(core::words_of("spr_continue"), core::kBottomButton.band);
}

// Row i lists the training day n = layout_.newest + i places from the newest (1 = the newest),
// whose record is stored under the key `days_done` - n. A count that names no key (before the
// first day, fractional, NaN) leaves its row empty; the date and the repetitions are each shown
// only when stored.
void RecordPage::draw_rows() const {
  save::SaveFile file(platform().save);
  for (int i = 0; i < layout_.rows; ++i) {
    const double y = layout_.header_y + kRowStep * (i + 1);
    const auto key = save::day_key(globals().days_done - (layout_.newest + i));
    if (!key) continue;
    const std::string date = file.read_date(*key);
    if (date != save::keys::kDateFallback) text(Font::Body, kLabelColumn.at(y), text::shown_date(date));
    const double reps = file.read_dailytotal(*key);
    if (reps > 0) text(Font::Body, kNumberColumn.at(y), core::whole_number_text(reps));
  }
}

}  // namespace korvana::records
