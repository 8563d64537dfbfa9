#include "training/tutorial_control.h"

#include "core/band.h"
#include "core/button_words.h"
#include "text/translate.h"
#include "training/set_control.h"

namespace korvana::training {

void TutorialControl::on_create() { announce(text::fill(text::tr("Guide: %s"), {text::tr(exercise_.name)})); }

void TutorialControl::on_tap(rt::Point p) {
  if (core::kBottomButton.hit(p)) {
    create<SetControl>(day_);
    end();
  }
  click();
}

void TutorialControl::on_draw() {
  using core::Font;
  using core::kCentreX;
  text(Font::Title, kCentreX, 130, text::tr(exercise_.name));
  text(Font::Lesson, kCentreX, 230, text::tr(exercise_.instructions));
  image(exercise_.guide_picture, kCentreX, exercise_.guide_picture_y);
  image("spr_done", kCentreX, 850);
  // Done leads back to the set the guide was opened from.
  offer_back(core::words_of("spr_done"), core::kBottomButton);
}

}  // namespace korvana::training
