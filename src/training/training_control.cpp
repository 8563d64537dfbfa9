#include "training/training_control.h"

#include "core/band.h"
#include "core/number_text.h"
#include "save/save_file.h"
#include "training/plan.h"
#include "training/set_control.h"

namespace korvana::training {
namespace {

constexpr std::string_view kFitnessQuestion =
    "To determine how fit you are , please tell us how many push up you can do nonstop: ";
constexpr double kFitnessDefault = 10;

constexpr core::Band kStartToday{{700, 800}};
constexpr core::Band kMainMenu{{800, 900}};

std::string set_text(double size) { return core::whole_number_text(size) + "x"; }

}  // namespace

void TrainingControl::on_create() {
  core::Globals& g = globals();
  {
    save::SaveFile file(services().save);
    g.firsttime = file.read(save::keys::kFirsttime);
    g.progress = file.read(save::keys::kProgress);
    g.total = file.read(save::keys::kTotal);
    g.daysfollowed = file.read(save::keys::kDay);
  }
  // The row of code 111, kept when the stored code has no plan row.
  g.set1 = 4;
  g.set2 = 3;
  g.set3 = 3;
  g.level = 1;
  update_texts();
  if (g.firsttime == 1) {
    msg = services().dialogs.open_number_dialog(kFitnessQuestion, kFitnessDefault);
  }
}

void TrainingControl::on_step() {
  core::Globals& g = globals();
  if (auto row = plan_row(g.progress)) {
    g.set1 = row->set1;
    g.set2 = row->set2;
    g.set3 = row->set3;
    g.level = row->level;
  }
  if (g.level != shown_level_ || g.set1 != shown_set1_ || g.set2 != shown_set2_ ||
      g.set3 != shown_set3_) {
    update_texts();
  }
}

void TrainingControl::update_texts() {
  const core::Globals& g = globals();
  shown_level_ = g.level;
  shown_set1_ = g.set1;
  shown_set2_ = g.set2;
  shown_set3_ = g.set3;
  level_text_ = "Progress of Level " + core::whole_number_text(g.level);
  set1_text_ = set_text(g.set1);
  set2_text_ = set_text(g.set2);
  set3_text_ = set_text(g.set3);
}

void TrainingControl::on_dialog_result(const rt::DialogResult& result) {
  if (msg == 0 || result.id != msg) return;
  msg = 0;  // the question is closed; a repeated result for it changes nothing
  if (!result.confirmed) return;
  core::Globals& g = globals();
  g.beginningset = result.value;
  save::SaveFile file(services().save);
  file.write(save::keys::kFirsttime, 0);
  g.progress = initial_code(result.value);
  file.write(save::keys::kProgress, g.progress);
}

void TrainingControl::on_tap(rt::Point p) {
  if (kStartToday.hit(p)) {
    globals().display = globals().set1;
    globals().set = 1;
    end();
    create<SetControl>();
  }
  if (kMainMenu.hit(p)) go_to(core::Room::rm_start);
  click();
}

void TrainingControl::on_draw() {
  using core::Font;
  using core::kCentreX;
  text(Font::Title, kCentreX, 230, globals().title);
  text(Font::Heading, kCentreX, 350, level_text_);
  if (auto bar = stage_bar(globals().progress)) {
    image(bar->image, kCentreX, 450);
    text(Font::Heading, kCentreX, 430, bar->percentage, platform::Colour::White);
  }
  text(Font::Heading, kCentreX, 550, "Workout For Today");
  text(Font::Heading, 120, 600, set1_text_);
  text(Font::Heading, 265, 600, set2_text_);
  text(Font::Heading, 445, 600, set3_text_);
  image("spr_1_100", 185, 630);
  image("spr_2_100", 345, 630);
  image("spr_3_100", 515, 630);
  image("spr_start_today", kCentreX, 750);
  image("spr_main_menu", kCentreX, 850);
}

}  // namespace korvana::training
