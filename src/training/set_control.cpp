#include "training/set_control.h"

#include "core/band.h"
#include "core/number_text.h"
#include "save/save_file.h"
#include "training/exercises.h"
#include "training/feedback_control.h"
#include "training/rest_control.h"
#include "training/tutorial_control.h"

namespace korvana::training {
namespace {

constexpr core::Band kDoneBand{{800, 900}};
constexpr core::Band kTutorialBand{{700, 800}};

}  // namespace

void SetControl::on_create() {
  start_lock(Done);
  checked = 0;
  core::Globals& g = globals();
  g.dailytotal = g.set1 + g.set2 + g.set3;
  display_text_ = core::whole_number_text(g.display);
}

void SetControl::add_to_total(double repetitions) {
  save::SaveFile file(services().save);
  globals().total = file.read(save::keys::kTotal);
  file.write(save::keys::kTotal, globals().total + repetitions);
}

void SetControl::rest_before(double next_set, double next_size, double repetitions) {
  globals().display = next_size;
  globals().set = next_set;
  checked = 1;
  create<RestControl>();
  add_to_total(repetitions);
}

void SetControl::on_tap(rt::Point p) {
  core::Globals& g = globals();
  if (Done.released() && kDoneBand.hit(p)) {
    // Each case is tested by itself; `checked` keeps the case that the one before has just
    // made true from running in the same tap.
    if (g.set == 1 && checked == 0) rest_before(2, g.set2, g.set1);
    if (g.set == 2 && checked == 0) rest_before(3, g.set3, g.set2);
    if (g.set == 3 && checked == 0) {
      // The day is recorded by the feedback screen's creation before set 3 joins the total.
      create<FeedbackControl>();
      add_to_total(g.set3);
    }
    end();
  }
  if (Done.released() && kTutorialBand.hit(p)) {
    create<TutorialControl>(exercise_of_set(g.set));
    end();
  }
  click();
}

void SetControl::on_draw() {
  using core::Font;
  using core::kCentreX;
  text(Font::Heading, kCentreX, 285, "Please Complete");
  text(Font::LargeNumber, kCentreX, 400, display_text_);
  image(exercise_of_set(globals().set).set_image, kCentreX, 580);
  image("spr_done", kCentreX, 850);
  image("spr_tutorial", kCentreX, 750);
}

}  // namespace korvana::training
