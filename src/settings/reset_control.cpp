#include "settings/reset_control.h"

#include "core/band.h"
#include "core/button_words.h"
#include "core/spoken_text.h"
#include "save/save_file.h"
#include "sync/synchronizer.h"
#include "text/translate.h"

namespace korvana::settings {
namespace {

using core::Band;
using core::Font;

constexpr Band kResetEverything{{700, 800}};
constexpr std::string_view kQuestion = text::N_("Are You Sure \r\nYou Want To Reset Everything?");
// Under the question on a linked device: the reset erases this device only.
constexpr std::string_view kSyncedStay = text::N_("Training days already synced stay on the server.");

}  // namespace

void ResetControl::on_create() {
  start_lock(con);
  linked_ = ctx().sync.link().has_value();
  announce(linked_ ? core::one_line(text::tr(kQuestion)) + " " + std::string(text::tr(kSyncedStay))
                   : core::one_line(text::tr(kQuestion)));
}

// Both bands restart the app, which starts again on the main menu. The deletion's result is
// not examined: the restart happens whether or not the file could be removed. A linked device
// is unlinked first, so that its password goes too; the server keeps its files.
void ResetControl::on_tap(rt::Point p) {
  if (con.released()) {
    if (kResetEverything.hit(p)) {
      ctx().sync.unlink();
      (void)save::delete_save_file(platform().save);
      platform().notifier.cancel_all();
      ctx().runtime.restart();
    }
    if (core::kBottomButton.hit(p)) ctx().runtime.restart();
  }
  click();
}

void ResetControl::on_draw() {
  text(Font::Title, core::kCentreX, 230, globals().title);
  image("spr_main_menu", core::kCentreX, 850);
  image("spr_reset_everthing", core::kCentreX, 750);
  text(Font::Heading, core::kCentreX, 380, text::tr(kQuestion));
  if (linked_) text(Font::Body, core::kCentreX, 480, text::tr(kSyncedStay));
  offer(core::words_of("spr_reset_everthing"), kResetEverything, &con);
  // Main Menu keeps everything: the way back from the question.
  offer_back(core::words_of("spr_main_menu"), core::kBottomButton, &con);
}

}  // namespace korvana::settings
