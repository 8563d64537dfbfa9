#include "settings/coach_control.h"

#include "core/button_words.h"
#include "core/language_in_force.h"
#include "core/layout.h"
#include "save/save_file.h"
#include "save/reminder_setting.h"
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
constexpr std::string_view kVoiceOff = text::N_("Voice: Off");
constexpr std::string_view kVoiceOn = text::N_("Voice: On");

}  // namespace

void CoachControl::on_create() {
  {
    save::SaveFile file(platform().save);
    voice_ = save::read_voice(file);
    reminders_ = save::read_reminders(file).mode;
  }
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
    if (core::kBottomButton.band.hit(p)) go_to(core::Room::Settings);
  }
  click();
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
  image("spr_back", core::kBottomButton);
  offer_back(core::words_of("spr_back"), core::kBottomButton.band);
}

}  // namespace korvana::settings
