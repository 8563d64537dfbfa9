#include "settings/coach_control.h"

#include "core/button_words.h"
#include "core/language_in_force.h"
#include "core/layout.h"
#include "core/number_text.h"
#include "core/rest_choice.h"
#include "save/save_file.h"
#include "save/reminder_setting.h"
#include "save/sync_marks.h"
#include "save/voice_setting.h"
#include "settings/reminders_control.h"
#include "text/translate.h"

namespace korvana::settings {
namespace {

using core::Font;

constexpr core::TextPlace kTitle = core::across(230);
// The voice's line: one tap switches it.
constexpr core::Band kVoice{{300, 380}};
constexpr core::TextPlace kVoiceCaption = core::across(326);
// Under it, where no voice answers; it may wrap down to 480.
constexpr core::TextPlace kNoVoice = core::across(400, 480);
// The reminders' line, saying the mode in force: it opens the Reminders screen.
constexpr core::Band kReminders{{520, 600}};
constexpr core::TextPlace kRemindersCaption = core::across(546);
constexpr std::string_view kRemindersWords[] = {
    text::N_("Reminders: After Each Training Day"), text::N_("Reminders: On Chosen Days"),
    text::N_("Reminders: Off")};
// The rest's line, under the reminders': one tap moves to the next length.
constexpr core::Band kRest{{620, 700}};
constexpr core::TextPlace kRestCaption = core::across(646);
constexpr std::string_view kRestPlan = text::N_("Rest: Plan");
// TRANSLATORS: the Coach screen's rest length between sets; "s" is the short form of seconds.
constexpr std::string_view kRestSeconds = text::N_("Rest: %d s");
constexpr std::string_view kVoiceOff = text::N_("Voice: Off");
constexpr std::string_view kVoiceOn = text::N_("Voice: On");

}  // namespace

void CoachControl::on_create() {
  {
    save::SaveFile file(platform().save);
    voice_ = save::read_voice(file);
    reminders_ = save::read_reminders(file).mode;
    rest_ = file.read(save::keys::kRestLength);
  }
  name_rest();
  no_voice_ = !platform().speech.available(core::spoken_language());
  announce(text::tr("Coach"));
}

void CoachControl::on_tap(rt::Point p) {
  if (lock_released()) {
    if (kVoice.hit(p)) {
      voice_ = !voice_;
      save::SaveFile file(platform().save);
      save::write_voice(file, voice_);
    }
    if (kReminders.hit(p)) {
      create<RemindersControl>();
      end();
    }
    if (kRest.hit(p)) next_rest();
    if (core::kBottomButton.band.hit(p)) go_to(core::Room::Settings);
  }
  click();
}

// The rest length is a programme value: stamped, and sent to the other devices.
void CoachControl::next_rest() {
  rest_ = core::next_rest_choice(rest_);
  {
    save::SaveFile file(platform().save);
    save::write_stamped(file, save::keys::kRestLength, rest_, platform().clock.now());
  }
  ctx().sync.request(core::SyncTrigger::ProgrammeChanged);
  name_rest();
}

// The rest's line as shown, and in English: the name a script presses in any language.
void CoachControl::name_rest() {
  const auto seconds = core::chosen_rest(rest_);
  const std::string number = seconds ? core::whole_number_text(*seconds) : std::string();
  rest_english_ = seconds ? text::fill(kRestSeconds, {number}) : std::string(kRestPlan);
  rest_shown_ = seconds ? text::fill(text::tr(kRestSeconds), {number}) : std::string(text::tr(kRestPlan));
}

void CoachControl::on_draw() {
  text(Font::Title, kTitle, text::tr("Coach"));
  const std::string_view voice = voice_ ? kVoiceOn : kVoiceOff;
  text(Font::Body, kVoiceCaption, text::tr(voice));
  offer(voice, kVoice);
  if (no_voice_) text(Font::Body, kNoVoice, text::tr("No voice is available on this device."));
  const std::string_view reminders = kRemindersWords[static_cast<int>(reminders_)];
  text(Font::Body, kRemindersCaption, text::tr(reminders));
  offer(reminders, kReminders);
  text(Font::Body, kRestCaption, rest_shown_);
  offer_words(rest_shown_, rest_english_, kRest);
  image("spr_back", core::kBottomButton);
  offer_back(core::words_of("spr_back"), core::kBottomButton.band);
}

}  // namespace korvana::settings
