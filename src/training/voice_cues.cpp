#include "training/voice_cues.h"

#include <string>

#include "core/language_in_force.h"
#include "core/number_text.h"
#include "save/voice_setting.h"
#include "text/translate.h"
#include "training/exercises.h"

namespace korvana::training {
namespace {

// Speaks `text` when the voice coach is on.
void say(const core::Platform& platform, std::string_view text) {
  bool on = false;
  {
    save::SaveFile file(platform.save);
    on = save::read_voice(file);
  }
  if (on) platform.speech.speak(text, core::spoken_language());
}

}  // namespace

void say_set(const core::Platform& platform, const TrainingDay& day) {
  // Two short sentences, the same in every language: the exercise, then its count.
  say(platform, std::string(text::tr(exercise_of_set(day.set).name)) + ". " + core::whole_number_text(day.size()) + ".");
}

void say_rest_left(const core::Platform& platform, int seconds) {
  if (seconds == 10) {
    // TRANSLATORS: spoken 10 seconds before a rest ends.
    say(platform, text::fill(text::tr_n("%d second", "%d seconds", seconds), {core::whole_number_text(seconds)}));
  } else if (seconds >= 1 && seconds <= 3) {
    say(platform, core::whole_number_text(seconds));
  }
}

void say_day_done(const core::Platform& platform) {
  // TRANSLATORS: spoken when the day's last set is done.
  say(platform, text::tr("Workout done."));
}

}  // namespace korvana::training
