#include "training/tutorial_control.h"

#include "core/button_words.h"
#include "core/layout.h"
#include "text/translate.h"
#include "training/set_control.h"

namespace korvana::training {
namespace {

constexpr core::TextPlace kTitle = core::across(130);
// The lesson may wrap down to the guide picture.
constexpr core::TextPlace kLesson = core::across(230, 600);

}  // namespace

void TutorialControl::on_create() { announce(text::fill(text::tr("Guide: %s"), {text::tr(exercise_.name)})); }

void TutorialControl::on_tap(rt::Point p) {
  if (core::kBottomButton.band.hit(p)) {
    create<SetControl>(day_);
    end();
  }
  click();
}

void TutorialControl::on_draw() {
  using core::Font;
  text(Font::Title, kTitle, text::tr(exercise_.name));
  text(Font::Lesson, kLesson, text::tr(exercise_.instructions));
  image(exercise_.guide_picture, rt::Point{core::kCentreX, exercise_.guide_picture_y});
  image("spr_done", core::kBottomButton);
  // Done leads back to the set the guide was opened from.
  offer_back(core::words_of("spr_done"), core::kBottomButton.band);
}

}  // namespace korvana::training
