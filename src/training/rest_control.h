#pragma once
// The rest between sets: counts the rest ticks down, one every 30 frames, then sounds the end
// and shows the set screen of the next set; Continue ends the rest early. The ticks shown also
// follow the clock, so that a rest keeps its real length while the app is suspended (a hidden
// page, a locked phone): on the first frame back the screen shows the seconds really left, or
// the next set when the rest ran out meanwhile. End Day asks whether to end the day here.

#include <string>
#include <string_view>

#include "core/app_controller.h"
#include "text/translate.h"
#include "training/training_day.h"

namespace korvana::training {

// The notification of a rest that ends while the app is out of sight.
inline constexpr std::string_view kRestOverTitle = text::N_("Rest is over");

class RestControl final : public core::AppController {
 public:
  // The ticks of a rest for a code outside the 72, which has none of its own: the rest of
  // stage 1, the shortest, so a damaged save file still gives an ordinary training day.
  static constexpr int kFallbackTicks = 60;
  static constexpr int kTickFrames = 30;
  static constexpr int kTickCountdown = 0;

  // `day` names the set that follows the rest.
  RestControl(core::AppContext& ctx, const TrainingDay& day) : AppController(ctx, core::HasLock::Yes), day_(day) {}
  std::string_view name() const override { return "rest_control"; }

  void on_create() override;
  void on_screen_countdown(int id) override;
  void on_step() override;
  void on_tap(rt::Point p) override;
  void on_draw() override;
  void on_dialog_result(const rt::DialogResult& result) override;

 private:
  // Shows the fewer of the ticks left by the frames and by the clock; at none the rest is over.
  void update();
  // The ticks left by the clock, up to those shown.
  int clock_ticks();
  void show_ticks(int ticks);
  void next_set();

  const TrainingDay day_;
  int shown_ticks_ = 0;                  // rest ticks still to go, shown as seconds
  int frame_ticks_ = 0;                  // rest ticks still to go by the frames counted
  platform::DateTime ends_at_ = 0;       // the end of the rest by the clock
  platform::DateTime last_seen_ = 0;     // the clock when last read, to notice it going back
  std::string shown_ticks_text_;
};

}  // namespace korvana::training
