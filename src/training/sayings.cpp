#include "training/sayings.h"

namespace korvana::training {

// UTF-8 text; three of them use the typographic apostrophe.
const std::array<std::string_view, 16> kReminderSayings{
    "Every rep brings you closer.",
    "Strength grows one day at a time.",
    "Your body can do more than you think.",
    "Small steps still move you forward.",
    "Consistency beats intensity.",
    "The hardest part is showing up.",
    "Don\u2019t wish for it, work for it.",
    "Sweat today, smile tomorrow.",
    "Progress, not perfection.",
    "You\u2019re stronger than yesterday.",
    "Discipline is choosing what you want most.",
    "A short workout beats no workout.",
    "Today\u2019s effort builds tomorrow.",
    "Push yourself, no one else will do it for you.",
    "Rest is earned, so earn it today.",
    "Get up and get moving!",
};

}  // namespace korvana::training
