#include "training/sayings.h"

#include "text/translate.h"

namespace korvana::training {

// UTF-8 text in English (tr() each to show it); three use the typographic apostrophe.
const std::array<std::string_view, 16> kReminderSayings{
    text::N_("Every rep brings you closer."),
    text::N_("Strength grows one day at a time."),
    text::N_("Your body can do more than you think."),
    text::N_("Small steps still move you forward."),
    text::N_("Consistency beats intensity."),
    text::N_("The hardest part is showing up."),
    text::N_("Don\u2019t wish for it, work for it."),
    text::N_("Sweat today, smile tomorrow."),
    text::N_("Progress, not perfection."),
    text::N_("You\u2019re stronger than yesterday."),
    text::N_("Discipline is choosing what you want most."),
    text::N_("A short workout beats no workout."),
    text::N_("Today\u2019s effort builds tomorrow."),
    text::N_("Push yourself, no one else will do it for you."),
    text::N_("Rest is earned, so earn it today."),
    text::N_("Get up and get moving!"),
};

}  // namespace korvana::training
