#include "training/training_control.h"

#include "core/button_words.h"
#include "core/layout.h"
#include "core/number_text.h"
#include "save/save_file.h"
#include "save/sync_marks.h"
#include "text/translate.h"
#include "training/exercises.h"
#include "training/plan.h"
#include "training/set_control.h"

namespace korvana::training {
namespace {

constexpr std::string_view kFitnessQuestion = text::N_(
    "To determine how fit you are , please tell us how many push up you can do nonstop: ");
constexpr double kFitnessDefault = 10;

using core::TextPlace;

constexpr core::ButtonPlace kStartToday{{{700, 800}}, 750};
constexpr TextPlace kTitle = core::across(230);
constexpr TextPlace kLevel = core::across(350);
// The stage bar, its percentage drawn on it.
constexpr rt::Point kStageBar{core::kCentreX, 450};
constexpr TextPlace kPercentage = core::across(430);
// The line of a day under way: in the free space between the stage bar and text::tr("Workout For Today")
// (the exercise images reach down to Start Today).
constexpr TextPlace kNextSet = core::across(500);
constexpr TextPlace kWorkoutHeading = core::across(550);

// The three sets side by side: each one's count above its exercise's picture.
struct SetColumn {
  TextPlace count;
  rt::Point picture;
};
constexpr SetColumn kSetColumns[] = {
    {{40, 600, 200, 600}, {185, 630}},
    {{195, 600, 335, 600}, {345, 630}},
    {{365, 600, 525, 600}, {515, 630}},
};

// TRANSLATORS: a set of %d repetitions, under the exercise's picture; keep it short.
std::string set_text(int size) { return text::fill(text::tr("%dx"), {core::whole_number_text(size)}); }

}  // namespace

void TrainingControl::on_create() {
  core::Globals& g = globals();
  bool first_time = false;
  {
    save::SaveFile file(platform().save);
    first_time = file.read(save::keys::kFirsttime) == 1;
    g.progress = core::ProgressCode::from_number(file.read(save::keys::kProgress));
    g.total_repetitions = file.read(save::keys::kTotal);
    g.days_done = file.read(save::keys::kDay);
    under_way_ = read_day_under_way(file, platform().clock.now());
  }
  if (under_way_.set > 1) next_set_text_ = next_set_text(under_way_.set);
  // The row of code 111, kept while the current code has no plan row.
  plan_ = *plan_row(core::kFirstCode);
  update_texts();
  announce(day_text(plan_row(g.progress).value_or(plan_)));
  if (first_time) {
    fitness_question_ = platform().dialogs.open_number_dialog(text::tr(kFitnessQuestion), kFitnessDefault);
  }
}

void TrainingControl::on_step() {
  if (auto row = plan_row(globals().progress)) plan_ = *row;
  if (plan_ != shown_) update_texts();
}

void TrainingControl::update_texts() {
  shown_ = plan_;
  level_text_ = text::fill(text::tr("Progress of Level %d"), {core::whole_number_text(plan_.level)});
  for (std::size_t i = 0; i < set_texts_.size(); ++i) set_texts_[i] = set_text(plan_.sets[i]);
}

std::string TrainingControl::day_text(const PlanRow& plan) {
  auto name = [](int set) { return text::tr(exercise_of_set(set).name); };
  auto count = [&plan](int set) { return core::whole_number_text(plan.of_set(set)); };
  // TRANSLATORS: %1$d is the level; then each exercise (%2$s, %4$s, %6$s) with its repetitions
  // (%3$d, %5$d, %7$d). The form goes by the last count.
  return text::fill(text::tr_n("Training, level %1$d. Workout for today: %2$s %3$d, %4$s %5$d, %6$s %7$d repetitions",
                               "Training, level %1$d. Workout for today: %2$s %3$d, %4$s %5$d, %6$s %7$d repetitions",
                               plan.of_set(3)),
                    {core::whole_number_text(plan.level), name(1), count(1), name(2), count(2), name(3), count(3)});
}

void TrainingControl::on_dialog_result(const rt::DialogResult& result) {
  if (fitness_question_ == 0 || result.id != fitness_question_) return;
  fitness_question_ = 0;  // the question is closed; a repeated result for it changes nothing
  if (!result.confirmed) return;
  const int code = initial_code(result.value);
  globals().progress = core::ProgressCode::from_number(code);
  save::SaveFile file(platform().save);
  const platform::DateTime now = platform().clock.now();
  save::write_stamped(file, save::keys::kFirsttime, 0, now);
  save::write_stamped(file, save::keys::kProgress, code, now);
}

void TrainingControl::on_tap(rt::Point p) {
  if (kStartToday.band.hit(p)) {
    end();
    create<SetControl>(TrainingDay{globals().progress, plan_, under_way_.set, under_way_.done});
  }
  if (core::kBottomButton.band.hit(p)) go_to(core::Room::MainMenu);
  click();
}

void TrainingControl::on_draw() {
  using core::Font;
  text(Font::Title, kTitle, globals().app_title);
  text(Font::Heading, kLevel, level_text_);
  if (auto bar = stage_bar(globals().progress)) {
    image(bar->image, kStageBar);
    // TRANSLATORS: the share of the level done, on the stage bar: "0 %", "33 %", "66 %".
    text(Font::Heading, kPercentage, text::fill(text::tr("%d %%"), {core::whole_number_text(bar->percent)}),
         platform::Colour::White);
  }
  text(Font::Heading, kWorkoutHeading, text::tr("Workout For Today"));
  for (std::size_t i = 0; i < set_texts_.size(); ++i) text(Font::Heading, kSetColumns[i].count, set_texts_[i]);
  image("spr_1_100", kSetColumns[0].picture);
  image("spr_2_100", kSetColumns[1].picture);
  image("spr_3_100", kSetColumns[2].picture);
  if (!next_set_text_.empty()) text(Font::Body, kNextSet, next_set_text_);
  image("spr_start_today", kStartToday);
  image("spr_main_menu", core::kBottomButton);
  offer(core::words_of("spr_start_today"), kStartToday.band);
  offer_back(core::words_of("spr_main_menu"), core::kBottomButton.band);
}

}  // namespace korvana::training
