#include "settings/reset_control.h"

#include "core/layout.h"
#include "core/button_words.h"
#include "core/spoken_text.h"
#include "save/save_file.h"
#include "text/translate.h"

namespace korvana::settings {
namespace {

using core::ButtonPlace;
using core::Font;
using core::TextPlace;

constexpr ButtonPlace kResetEverything{{{700, 800}}, 750};
constexpr std::string_view kQuestion = text::N_("Are You Sure \r\nYou Want To Reset Everything?");
// Under the question on a linked device: the reset erases this device only.
constexpr std::string_view kSyncedStay = text::N_("Training days already synced stay on the server.");
constexpr TextPlace kTitle = core::across(230);
// The question may wrap down to the line under it.
constexpr TextPlace kQuestionPlace = core::across(380, 480);
constexpr TextPlace kSyncedStayPlace = core::across(480);

}  // namespace

void ResetControl::on_create() {
  linked_ = sync_.link().has_value();
  announce(linked_ ? core::one_line(text::tr(kQuestion)) + " " + std::string(text::tr(kSyncedStay))
                   : core::one_line(text::tr(kQuestion)));
}

// Both bands restart the app, which starts again on the main menu. The deletion's result is
// not examined: the restart happens whether or not the file could be removed. A linked device
// is unlinked first, so that its password goes too; the server keeps its files.
void ResetControl::on_tap(rt::Point p) {
  if (lock_released()) {
    if (kResetEverything.band.hit(p)) {
      sync_.unlink();
      (void)save::delete_save_file(platform().save);
      platform().notifier.cancel_all();
      ctx().runtime.restart();
    }
    if (core::kBottomButton.band.hit(p)) ctx().runtime.restart();
  }
  click();
}

void ResetControl::on_draw() {
  text(Font::Title, kTitle, globals().app_title);
  image("spr_main_menu", core::kBottomButton);
  image("spr_reset_everthing", kResetEverything);
  text(Font::Heading, kQuestionPlace, text::tr(kQuestion));
  if (linked_) text(Font::Body, kSyncedStayPlace, text::tr(kSyncedStay));
  offer(core::words_of("spr_reset_everthing"), kResetEverything.band);
  // Main Menu keeps everything: the way back from the question.
  offer_back(core::words_of("spr_main_menu"), core::kBottomButton.band);
}

}  // namespace korvana::settings
