/*
 * Records the training day when the screen is created, then waits for a tap on one of three
 * pictures. The tap becomes an Answer, which progression combines with the day's code into a
 * result screen and perhaps a new code. That code is stored, a sync is requested and ResultControl
 * takes over.
 */
#include "training/feedback_control.h"

#include <optional>

#include "core/button_words.h"
#include "core/layout.h"
#include "save/save_file.h"
#include "save/sync_marks.h"
#include "text/translate.h"
#include "training/day_completion.h"
#include "training/progression.h"
#include "training/result_control.h"
#include "training/voice_cues.h"

namespace korvana::training {
namespace {

// The whole text, line breaks included, is the catalogue key, so a change to it here loses its
// translations until the catalogues follow.
constexpr std::string_view kExplanation = text::N_(
    "Just like a real personal trainer,\r\n"
    "the app adjusts the exercise regimen based on \r\n"
    "how taxing you think the workout was, \r\n"
    "which you just completed");

// Just Right and Too Easy include their lower bounds, so the three bands meet without a gap.
constexpr core::ButtonPlace kTooHard{{{600, 700}}, 650};
constexpr core::ButtonPlace kJustRight{{{700, 800, true}}, 750};
constexpr core::ButtonPlace kTooEasy{{{800, 900, true}}, 850};
constexpr core::TextPlace kTitle = core::across(230);
// The explanation may wrap down to the answers.
constexpr core::TextPlace kExplanationPlace = core::across(350, 600);

// A point outside the three bands gives nothing, and on_tap then stays on this screen.
std::optional<Answer> answer_at(rt::Point p) {
  if (kTooHard.band.hit(p)) return Answer::TooHard;
  if (kJustRight.band.hit(p)) return Answer::JustRight;
  if (kTooEasy.band.hit(p)) return Answer::TooEasy;
  return std::nullopt;
}

}  // namespace

void FeedbackControl::on_create() {
  // The record is written before the question is asked, so it does not depend on an answer.
  complete_training_day(platform(), globals(), day_.repetitions());
  say_day_done(platform());
  announce(text::tr("Workout done. How hard was it: Too Hard, Just Right or Too Easy?"));
}

void FeedbackControl::on_tap(rt::Point p) {
  // While the lock holds, a tap counts as no answer, wherever it lands.
  if (auto answer = lock_released() ? answer_at(p) : std::nullopt) {
    Outcome outcome = progression(day_.code, *answer);
    // Without a next code the stored progress stays as it is; the result screen follows either
    // way.
    if (outcome.next_code) {
      save::SaveFile file(platform().save);
      save::write_stamped(file, save::keys::kProgress, *outcome.next_code, platform().clock.now());
    }
    // The day, and any change of level, go to the other devices.
    ctx().sync.request(core::SyncTrigger::DayDone);
    // The level handed on is that of the day just done, not of the code stored above.
    create<ResultControl>(outcome.screen, day_.plan.level);
    end();
  }
  click();
}

void FeedbackControl::on_draw() {
  using core::Font;
  text(Font::Title, kTitle, globals().app_title);
  text(Font::Body, kExplanationPlace, text::tr(kExplanation));
  image("spr_too_hard", kTooHard);
  image("spr_just_right", kJustRight);
  image("spr_too_easy", kTooEasy);
  // The bands offered are those answer_at tests, so a moved button needs a change in one place
  // only.
  offer(core::words_of("spr_too_hard"), kTooHard.band);
  offer(core::words_of("spr_just_right"), kJustRight.band);
  offer(core::words_of("spr_too_easy"), kTooEasy.band);
}

}  // namespace korvana::training
