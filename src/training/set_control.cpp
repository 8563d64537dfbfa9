/*
 * Shows one set of the day and moves on when the user taps. The screen never changes its own day_:
 * Done gives the rest screen a copy advanced by one set, or the feedback screen the day as it is,
 * then stores the total and the day's state. The tutorial gets day_ unchanged, and nothing is
 * stored on the way there.
 */
#include "training/set_control.h"

#include "core/button_words.h"
#include "core/layout.h"
#include "core/number_text.h"
#include "save/save_file.h"
#include "text/translate.h"
#include "training/day_under_way.h"
#include "training/end_day.h"
#include "training/exercises.h"
#include "training/feedback_control.h"
#include "training/rest_control.h"
#include "training/tutorial_control.h"
#include "training/voice_cues.h"

namespace korvana::training {
namespace {

constexpr core::ButtonPlace kTutorial{{{700, 800}}, 750};
constexpr core::TextPlace kPrompt = core::across(285);
constexpr core::TextPlace kCount = core::across(400);
constexpr rt::Point kPicture{core::kCentreX, 580};

}  // namespace

void SetControl::on_create() {
  // Set before the announcement, which reads it as the repetition count.
  display_text_ = core::whole_number_text(day_.size());
  // TRANSLATORS: %1$d is the set (1 to 3), %2$s the exercise, %3$d its repetitions.
  announce(text::fill(text::tr_n("Set %1$d of 3: %2$s, %3$d repetition", "Set %1$d of 3: %2$s, %3$d repetitions",
                                 day_.size()),
                      {std::to_string(day_.set), text::tr(exercise_of_set(day_.set).name), display_text_}));
  say_set(platform(), day_);
}

void SetControl::finish_set(const DayUnderWay& next) {
  save::SaveFile file(platform().save);
  // With 100 stored and a set of 12, the globals keep 100 while the file gets 112.
  globals().total_repetitions = file.read(save::keys::kTotal);
  file.write(save::keys::kTotal, globals().total_repetitions + day_.size());
  write_day_under_way(file, platform().clock.now(), next);
}

void SetControl::on_tap(rt::Point p) {
  if (lock_released() && core::kBottomButton.band.hit(p)) {
    if (day_.set < 3) {
      TrainingDay next = day_;
      // The size comes from day_, not next: after a first set of 12 repetitions, next holds set 2
      // with 12 done.
      next.done += day_.size();
      ++next.set;
      create<RestControl>(next);
      // The total grows by day_, the set just done, while next is what a day resumed later starts
      // from.
      finish_set({next.set, next.done});
    } else {
      // The day is recorded by the feedback screen's creation before set 3 joins the total.
      create<FeedbackControl>(day_);
      finish_set({});  // the day is over: the next one begins with set 1
    }
    end();
  }
  if (lock_released() && kTutorial.band.hit(p)) {
    create<TutorialControl>(day_);
    end();
  }
  // Only asks; the answer comes back through on_dialog_result.
  if (lock_released() && kEndDayBand.hit(p)) ask_end_day(ctx());
  click();
}

void SetControl::on_draw() {
  using core::Font;
  text(Font::Heading, kPrompt, text::tr("Please Complete"));
  text(Font::LargeNumber, kCount, display_text_);
  image(exercise_of_set(day_.set).set_image, kPicture);
  image("spr_done", core::kBottomButton);
  image("spr_tutorial", kTutorial);
  offer(core::words_of("spr_tutorial"), kTutorial.band);
  offer(core::words_of("spr_done"), core::kBottomButton.band);
  text(Font::Body, kEndDayCaption, text::tr(kEndDayWords));
  offer_back(kEndDayWords, kEndDayBand);
}

void SetControl::on_dialog_result(const rt::DialogResult& result) { answer_end_day(ctx(), result); }

}  // namespace korvana::training
