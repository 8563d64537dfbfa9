#pragma once
// A training day ended early, from its set or rest screen: "End Day" (Escape on a keyboard) asks
// first; ending leaves for the main menu. The sets already done stay in "Total" and, as the day
// under way is given up, join this device's counter and go out at the next sync; no day record
// is written and the programme does not move.

#include "core/app_controller.h"

namespace korvana::training {

// The End Day link at the top of the set and rest screens, clear of the storage strip.
inline constexpr core::Band kEndDayBand{{112, 192}, core::Range{320, 640, true}};
inline constexpr core::TextPlace kEndDayCaption{320, 136, 640, 136};
inline constexpr std::string_view kEndDayWords = text::N_("End Day");

// Asks whether to end the day. The question's id is kept in the globals, not by the screen, so
// that a rest that runs out while it is open hands the answer on to the set screen after it.
void ask_end_day(core::AppContext& ctx);

// Whether `result` answers the question; confirmed, it ends the day: the day under way is given
// up, a pending rest alarm is cancelled, a sync is asked for, and the app goes to the main menu.
bool answer_end_day(core::AppContext& ctx, const rt::DialogResult& result);

}  // namespace korvana::training
