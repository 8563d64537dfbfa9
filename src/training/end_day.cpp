#include "training/end_day.h"

#include "save/save_file.h"
#include "training/day_under_way.h"

namespace korvana::training {

void ask_end_day(core::AppContext& ctx) {
  if (ctx.globals.end_day_question != 0) return;  // one question at a time
  ctx.globals.end_day_question = ctx.platform.dialogs.ask(
      text::tr("End today's training here? The sets done so far count in your totals."), text::tr("Cancel"),
      // TRANSLATORS: the button that ends the day, in a dialog's narrow button: a short verb will do.
      text::tr_ctx("dialog button", "End Day"));
}

bool answer_end_day(core::AppContext& ctx, const rt::DialogResult& result) {
  if (result.id == 0 || result.id != ctx.globals.end_day_question) return false;
  ctx.globals.end_day_question = 0;
  if (!result.confirmed) return true;
  {
    save::SaveFile file(ctx.platform.save);
    write_day_under_way(file, ctx.platform.clock.now(), {});
  }
  ctx.platform.notifier.cancel_alarm();
  ctx.sync.request(core::SyncTrigger::DayDone);  // the sets done join this device's counter
  ctx.runtime.go_to(core::room_id(core::Room::MainMenu));
  return true;
}

}  // namespace korvana::training
