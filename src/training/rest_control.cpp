/*
 * Runs a rest by two counts, one of frames and one of the clock, and shows the smaller. The frame
 * countdown and each step both lead to update(), which refreshes the number, speaks it and, at
 * zero, hands over to the next SetControl. The alarm armed at creation covers a rest that ends out
 * of sight.
 */
#include "training/rest_control.h"

#include <algorithm>
#include <cmath>

#include "core/button_words.h"
#include "core/layout.h"
#include "core/number_text.h"
#include "core/rest_choice.h"
#include "save/save_file.h"
#include "text/translate.h"
#include "training/end_day.h"
#include "training/exercises.h"
#include "training/plan.h"
#include "training/set_control.h"
#include "training/voice_cues.h"

namespace korvana::training {
namespace {

constexpr core::TextPlace kPrompt = core::across(385);
constexpr core::TextPlace kSeconds = core::across(480);
constexpr core::TextPlace kUnit = core::across(630);

}  // namespace

void RestControl::on_create() {
  {
    save::SaveFile file(platform().save);
    const double chosen = file.read(save::keys::kRestLength);
    // The user's own choice wins, then the plan's rest for this code, then the fixed fallback.
    frame_ticks_ = core::chosen_rest(chosen).value_or(rest_ticks(day_.code).value_or(kFallbackTicks));
  }
  // Must come first: the end time and the announcement are built from shown_ticks_.
  show_ticks(frame_ticks_);
  last_seen_ = platform().clock.now();
  ends_at_ = last_seen_ + shown_ticks_;
  set_screen_countdown(kTickCountdown, kTickFrames);
  platform().notifier.arm_alarm(ends_at_, text::tr(kRestOverTitle), next_set_text(day_.set));
  announce(text::fill(text::tr_n("Rest %d second", "Rest %d seconds", shown_ticks_), {shown_ticks_text_}));
}

int RestControl::clock_ticks() {
  const platform::DateTime now = platform().clock.now();
  // A clock set back (or gone wrong) goes on from the ticks shown: the rest never grows.
  if (!(now >= last_seen_)) ends_at_ = now + shown_ticks_;
  // A NaN reading is kept too; the next good one then fails the comparison above and sets the end
  // anew, so the countdown recovers.
  last_seen_ = now;
  const double left = ends_at_ - now;
  if (!(left < shown_ticks_)) return shown_ticks_;  // also for NaN
  // Rounded up, so 12.2 seconds left show as 13 and zero appears only once the end is reached.
  return left > 0 ? static_cast<int>(std::ceil(left)) : 0;
}

void RestControl::update() {
  // A rest of 60 hidden for 25 seconds after 10 ticks has 50 left by frames but 25 by the clock,
  // so 25 is shown.
  const int ticks = std::min(frame_ticks_, clock_ticks());
  if (ticks != shown_ticks_) {
    show_ticks(ticks);
    say_rest_left(platform(), shown_ticks_);
  }
  if (shown_ticks_ == 0) {
    platform().sound.play(core::kRestOverSound);
    announce(text::tr("Rest over"));
    next_set();
  }
}

void RestControl::show_ticks(int ticks) {
  shown_ticks_ = ticks;
  shown_ticks_text_ = core::whole_number_text(shown_ticks_);
}

void RestControl::next_set() {
  end();
  create<SetControl>(day_);
}

void RestControl::on_screen_countdown(int id) {
  if (id == kTickCountdown) {
    --frame_ticks_;
    update();
    // Set again for every tick; at zero next_set() has already ended this screen.
    if (shown_ticks_ > 0) set_screen_countdown(kTickCountdown, kTickFrames);
  }
}

void RestControl::on_step() { update(); }

void RestControl::on_tap(rt::Point p) {
  if (lock_released() && core::kBottomButton.band.hit(p)) {
    // Otherwise the alarm would still go off at ends_at_, during the next set.
    platform().notifier.cancel_alarm();
    next_set();
  }
  if (lock_released() && kEndDayBand.hit(p)) ask_end_day(ctx());
  click();
}

void RestControl::on_draw() {
  using core::Font;
  text(Font::Heading, kPrompt, text::tr("Now Rest For"));
  text(Font::LargeNumber, kSeconds, shown_ticks_text_);
  // TRANSLATORS: the unit under the rest's countdown, in the form for the number of seconds
  // shown above it, after "Now Rest For"; English says "Seconds" for every number.
  text(Font::Heading, kUnit, text::tr_n("Seconds", "Seconds", shown_ticks_));
  image("spr_continue", core::kBottomButton);
  offer(core::words_of("spr_continue"), core::kBottomButton.band);
  text(Font::Body, kEndDayCaption, text::tr(kEndDayWords));
  offer_back(kEndDayWords, kEndDayBand);
}

void RestControl::on_dialog_result(const rt::DialogResult& result) { answer_end_day(ctx(), result); }

}  // namespace korvana::training
