/*
 * Holds the three exercises as constants and picks one by the number of its set. The records keep
 * marked English texts, so translation waits until a text is shown and follows the language in
 * force at that moment. next_set_text does this for the exercise's name, then puts it into a
 * sentence that is translated separately.
 */
#include "training/exercises.h"

#include "core/number_text.h"
#include "text/translate.h"

namespace korvana::training {
namespace {

// The adjoining literals join into one string, and that whole string is the key of its
// translation. Changing a word, a line break or a "\r\n" therefore makes a new key, which shows in
// English until the catalogues have it too.
constexpr Exercise kBodyRow{text::N_("Body Row"), "spr_1_200", "spr_1_startingposition", 700,
                            text::N_("Lie on your back under a sturdy table.\r\n"
                            "Grip its edge with both hands,\r\n"
                            "shoulder-width apart, arms straight.\r\n"
                            "Pull your chest up to the edge,\r\n"
                            "then lower yourself slowly.\r\n"
                            "Keep your body straight, hips up.\r\n"
                            "Easier: bend your knees, feet flat.")};

constexpr Exercise kPushUp{text::N_("Push Up"), "spr_2_200", "spr_2_startingposition", 730,
                           text::N_("Place your hands on the floor,\r\n"
                           "a little wider than your shoulders.\r\n"
                           "Stretch your legs back, toes down.\r\n"
                           "Lower your chest until your elbows\r\n"
                           "bend to 90 degrees, close to your body.\r\n"
                           "Push back up to straight arms.\r\n"
                           "Take two seconds down, one second up.\r\n"
                           "Keep your back straight, belly braced.")};

constexpr Exercise kPlankArmRaise{text::N_("Plank Arm Raise"), "spr_3_200", "spr_3_startingposition", 760,
                                  text::N_("Start in a plank on your forearms,\r\n"
                                  "elbows under your shoulders.\r\n"
                                  "Your body forms one straight line\r\n"
                                  "from your head to your heels.\r\n"
                                  "Brace your belly, squeeze your glutes.\r\n"
                                  "Reach one arm straight out in front\r\n"
                                  "and hold it for 5 to 10 seconds.\r\n"
                                  "Lower it, then switch arms.\r\n"
                                  "Keep your hips level, do not twist.\r\n"
                                  "Breathe steadily all the way through.")};

}  // namespace

// Only upper bounds are tested, in rising order, so 2.5 gives Push Up. NaN fails both comparisons
// and reaches the last return.
const Exercise& exercise_of_set(double set) {
  if (set < 2) return kBodyRow;
  if (set < 3) return kPushUp;
  return kPlankArmRaise;
}

std::string next_set_text(int set) {
  // TRANSLATORS: %1$d is the set (2 or 3), %2$s its exercise.
  return text::fill(text::tr("Next: set %1$d of 3, %2$s"),
                    {core::whole_number_text(set), text::tr(exercise_of_set(set).name)});
}

}  // namespace korvana::training
