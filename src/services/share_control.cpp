#include "services/share_control.h"

#include "core/number_text.h"
#include "services/wall_poster.h"

namespace korvana::services {
namespace {

using core::whole_number_text;

std::string record_message(const core::Globals& g) {
  return "I have done a total of " + whole_number_text(g.total) + " reps of Korvana in " +
         whole_number_text(g.daysfollowed) + " training days.";
}

}  // namespace

void share_progress(core::AppContext& ctx, int level) {
  ctx.runtime.create<WallPoster>(ctx, "share_control",
                                 "I have finished level " + whole_number_text(level) + ". " +
                                     record_message(ctx.globals));
}

void share_record(core::AppContext& ctx) {
  ctx.runtime.create<WallPoster>(ctx, "share_record_control", record_message(ctx.globals));
}

}  // namespace korvana::services
