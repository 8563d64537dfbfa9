#include "training/rest_control.h"

#include "core/band.h"
#include "core/number_text.h"
#include "training/plan.h"
#include "training/set_control.h"

namespace korvana::training {

void RestControl::on_create() {
  set_timer(rest_ticks(day_.code).value_or(kFallbackTicks));
  set_countdown(kTickCountdown, kTickFrames);
  start_lock(con);
}

void RestControl::set_timer(int ticks) {
  timer = ticks;
  timer_text_ = core::whole_number_text(timer);
}

void RestControl::on_countdown(int id) {
  AppController::on_countdown(id);
  if (id == kTickCountdown) {
    set_timer(timer - 1);
    if (timer == 0) {
      end();
      create<SetControl>(day_);
    } else {
      set_countdown(kTickCountdown, kTickFrames);
    }
  }
}

void RestControl::on_tap(rt::Point p) {
  if (con.released() && core::kBottomButton.hit(p)) {
    end();
    create<SetControl>(day_);
  }
  click();
}

void RestControl::on_draw() {
  using core::Font;
  using core::kCentreX;
  text(Font::Heading, kCentreX, 385, "Now Rest For");
  text(Font::LargeNumber, kCentreX, 480, timer_text_);
  text(Font::Heading, kCentreX, 630, "Seconds");
  image("spr_continue", kCentreX, 850);
}

}  // namespace korvana::training
