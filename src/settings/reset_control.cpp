#include "settings/reset_control.h"

#include "core/band.h"
#include "core/button_words.h"
#include "core/spoken_text.h"
#include "save/save_file.h"
#include "text/translate.h"

namespace korvana::settings {
namespace {

using core::Band;
using core::Font;

constexpr Band kResetEverything{{700, 800}};
constexpr std::string_view kQuestion = text::N_("Are You Sure \r\nYou Want To Reset Everything?");

}  // namespace

void ResetControl::on_create() {
  start_lock(con);
  announce(core::one_line(text::tr(kQuestion)));
}

// Both bands restart the app, which starts again on the main menu. The deletion's result is
// not examined: the restart happens whether or not the file could be removed.
void ResetControl::on_tap(rt::Point p) {
  if (con.released()) {
    if (kResetEverything.hit(p)) {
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
  offer(core::words_of("spr_reset_everthing"), kResetEverything, &con);
  // Main Menu keeps everything: the way back from the question.
  offer_back(core::words_of("spr_main_menu"), core::kBottomButton, &con);
}

}  // namespace korvana::settings
