#include "training/result_control.h"

#include "core/band.h"
#include "core/button_words.h"
#include "core/number_text.h"
#include "core/spoken_text.h"
#include "services/share_control.h"
#include "text/translate.h"

namespace korvana::training {
namespace {

// With a Facebook button the full version moves up a band to make room for it.
struct Layout {
  core::Band full_version;
  double full_version_y;
};
constexpr Layout kWithoutShare{{{700, 800}}, 750};
constexpr Layout kWithShare{{{600, 700}}, 650};
constexpr core::Band kShare{{700, 800}};

const Layout& layout_for(bool share) { return share ? kWithShare : kWithoutShare; }

}  // namespace

std::string_view ResultControl::name() const {
  switch (screen_) {
    case ResultScreen::LevelDone:
      return "level_done_control";
    case ResultScreen::ProgramDone:
      return "program_done_control";
    case ResultScreen::DayDone:
      break;
  }
  return "day_done_control";
}

std::string ResultControl::message() const {
  switch (screen_) {
    case ResultScreen::LevelDone:
      return text::fill(text::tr("Congratulations! \r\n"
                                 "You've already completed Level %d !\r\n"
                                 "To SPEED UP your progress, download our FULL version."),
                        {core::whole_number_text(level_)});
    case ResultScreen::ProgramDone:
      return std::string(text::tr("Congratulations! \r\n"
                                  "You have justed completed our 8 level program.\r\n"
                                  "To continue training, download our FULL version."));
    case ResultScreen::DayDone:
      break;
  }
  return std::string(text::tr("You're done for today!\r\n"
         "Your feedback has been stored to adapt the program\r\n"
         "to your preferences. Remember to take a day of rest\r\n"
         "before your next training day.\r\n"
         "\r\n"
         "To SPEED UP your progress, download our FULL version."));
}

void ResultControl::on_create() {
  start_lock(con);
  message_ = message();
  announce(core::one_line(message_));
}

void ResultControl::on_tap(rt::Point p) {
  if (con.released()) {
    if (layout_for(shares()).full_version.hit(p))
      platform().browser.open_url(ctx().addresses.full_version_url);
    if (shares() && kShare.hit(p)) services::share_progress(ctx(), level_);
    if (core::kBottomButton.hit(p)) go_to(core::Room::rm_record);
  }
  click();
}

void ResultControl::on_draw() {
  using core::Font;
  using core::kCentreX;
  text(Font::Title, kCentreX, 230, globals().title);
  text(Font::Body, kCentreX, 350, message_);
  image("spr_fullversion", kCentreX, layout_for(shares()).full_version_y);
  if (shares()) image("spr_fb", kCentreX, 750);
  image("spr_continue", kCentreX, 850);
  offer(core::words_of("spr_fullversion"), layout_for(shares()).full_version, &con);
  if (shares()) offer(core::words_of("spr_fb"), kShare, &con);
  offer_back(core::words_of("spr_continue"), core::kBottomButton, &con);
}

}  // namespace korvana::training
