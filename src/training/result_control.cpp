/*
 * Shows one of three closing screens, picked by screen_, which decides the name, the message and
 * whether a post is offered. The message is built once at creation, then announced and drawn from
 * message_. Drawing and tapping both take the store button's place from full_version(shares()), so
 * the picture and the band that answers stay together.
 */
#include "training/result_control.h"

#include "core/button_words.h"
#include "core/layout.h"
#include "core/number_text.h"
#include "core/spoken_text.h"
#include "services/share_control.h"
#include "text/translate.h"

namespace korvana::training {
namespace {

// With a Facebook button the full version moves up a band to make room for it.
constexpr core::ButtonPlace kFullVersionAlone{{{700, 800}}, 750};
constexpr core::ButtonPlace kFullVersionOverShare{{{600, 700}}, 650};
constexpr core::ButtonPlace kShare{{{700, 800}}, 750};
constexpr core::TextPlace kTitle = core::across(230);
// The message may wrap down to the highest button.
constexpr core::TextPlace kMessage = core::across(350, 600);

// The lone place and kShare cover the same band: at 750 a tap opens the store page after an
// ordinary day but makes the post after a level.
const core::ButtonPlace& full_version(bool share) {
  return share ? kFullVersionOverShare : kFullVersionAlone;
}

}  // namespace

std::string_view ResultControl::name() const {
  switch (screen_) {
    case ResultScreen::LevelDone:
      return "level_done_control";
    case ResultScreen::ProgramDone:
      return "program_done_control";
    // Leaves the switch for the return below, which also answers for a value outside the enum;
    // with no default label, a compiler can warn of an enumerator left out.
    case ResultScreen::DayDone:
      break;
  }
  return "day_done_control";
}

std::string ResultControl::message() const {
  switch (screen_) {
    case ResultScreen::LevelDone:
      // The number goes in after translation, so one translated text serves every level.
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
  message_ = message();
  // message_ keeps its line breaks for drawing; only the announcement goes through one_line.
  announce(core::one_line(message_));
}

void ResultControl::on_tap(rt::Point p) {
  if (lock_released()) {
    if (full_version(shares()).band.hit(p))
      platform().browser.open_url(ctx().addresses.full_version_url);
    // shares() must be asked here, since without a post this band belongs to the full version and
    // one tap would do both.
    if (shares() && kShare.band.hit(p)) services::share_progress(ctx(), level_);
    if (core::kBottomButton.band.hit(p)) go_to(core::Room::Records);
  }
  click();
}

void ResultControl::on_draw() {
  using core::Font;
  text(Font::Title, kTitle, globals().app_title);
  text(Font::Body, kMessage, message_);
  image("spr_fullversion", full_version(shares()));
  if (shares()) image("spr_fb", kShare);
  image("spr_continue", core::kBottomButton);
  offer(core::words_of("spr_fullversion"), full_version(shares()).band);
  if (shares()) offer(core::words_of("spr_fb"), kShare.band);
  offer_back(core::words_of("spr_continue"), core::kBottomButton.band);
}

}  // namespace korvana::training
