/*
 * Composes the text of a post and hands it to a new WallPoster, which signs in and posts on later
 * frames. Both posts share the sentence with the totals, read from the globals during the call.
 */
#include "services/share_control.h"

#include "core/number_text.h"
#include "services/wall_poster.h"
#include "text/translate.h"

namespace korvana::services {
namespace {

using core::whole_number_text;

// days_done is used twice: as a number to choose the plural form, then as text to fill it.
std::string record_message(const core::Globals& g) {
  // TRANSLATORS: the user's post: %1$s repetitions in %2$d training days (always more than one).
  return text::fill(text::tr_n("I have done a total of %1$s reps of Korvana in %2$d training days.",
                               "I have done a total of %1$s reps of Korvana in %2$d training days.",
                               g.days_done),
                    {whole_number_text(g.total_repetitions), whole_number_text(g.days_done)});
}

}  // namespace

void share_progress(core::AppContext& ctx, int level) {
  // The level sentence ends in a space because the record sentence is joined straight on.
  ctx.runtime.create<WallPoster>(ctx, "share_control",
                                 text::fill(text::tr("I have finished level %d. "), {whole_number_text(level)}) +
                                     record_message(ctx.globals));
}

void share_record(core::AppContext& ctx) {
  ctx.runtime.create<WallPoster>(ctx, "share_record_control", record_message(ctx.globals));
}

}  // namespace korvana::services
