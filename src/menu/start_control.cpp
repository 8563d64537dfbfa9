/*
 * Runs the main menu: five buttons stacked in bands under a title and an animated icon. on_create
 * applies the saved theme and language and sets the title that on_draw prints; on_step advances
 * the counter from which on_draw picks the icon's frame. The same band constants place the images,
 * publish the actions and decide taps, so the three agree.
 */
#include "menu/start_control.h"

#include "core/button_words.h"
#include "core/language_in_force.h"
#include "core/layout.h"
#include "core/sprites.h"
#include "save/language_setting.h"
#include "save/save_file.h"
#include "save/theme_setting.h"
#include "text/translate.h"

namespace korvana::menu {

using namespace core;
namespace {

// The buttons' bands meet without a gap; each image sits low in its band.
constexpr ButtonPlace kTraining{{{500, 600}}, 570};
constexpr ButtonPlace kFullVersion{{{600, 675}}, 640};
constexpr ButtonPlace kRecord{{{675, 745}}, 710};
constexpr ButtonPlace kSetting{{{745, 815}}, 780};
constexpr ButtonPlace kMoreApps{{{815, 900}}, 850};

constexpr TextPlace kTitle = across(130);
constexpr rt::Point kIcon{kCentreX, 350};

}  // namespace

void StartControl::on_create() {
  platform().device.power_saving_off();
  globals().app_title = "Korvana";
  save::SaveFile file(platform().save);
  // With no stored date the next training day is the present moment.
  globals().next_training_day = file.read_stored(save::keys::kNextworkout).value_or(platform().clock.now());
  platform().device.use_theme(save::read_theme(file));
  // Set before tr() runs below, so that the announcement is in the language just read.
  core::use_language(ctx(), save::read_language_choice(file));
  announce(text::tr("Main Menu"));
}

// With reduced motion the icon stands still on its first frame.
void StartControl::on_step() {
  if (!platform().device.reduced_motion()) ++icon_ticks_;
}

void StartControl::on_tap(rt::Point p) {
  if (lock_released()) {
    if (kTraining.band.hit(p)) go_to(Room::Training);
    if (kFullVersion.band.hit(p)) platform().browser.open_url(ctx().addresses.full_version_url);
    if (kRecord.band.hit(p)) go_to(Room::Records);
    if (kSetting.band.hit(p)) go_to(Room::Settings);
    if (kMoreApps.band.hit(p)) {
      bool ios = platform().device.os() == platform::OsKind::Ios;
      platform().browser.open_url(ios ? ctx().addresses.more_apps_url_ios
                                      : ctx().addresses.more_apps_url_other);
    }
  }
  // Outside the lock check, so a tap clicks even while the lock holds the buttons.
  click();
}

void StartControl::on_draw() {
  text(Font::Title, kTitle, globals().app_title);
  // Each frame shows for 8 ticks and the loop takes 32: tick 20 gives 20 / 8 = 2, and tick 32 is
  // back at 0.
  image("spr_icon", kIcon, (icon_ticks_ / kIconFrameTicks) % kIconFrames);
  image("spr_training", kTraining);
  image("spr_fullversion", kFullVersion);
  image("spr_record", kRecord);
  image("spr_setting", kSetting);
  image("spr_moreapps", kMoreApps);
  offer(words_of("spr_training"), kTraining.band);
  offer(words_of("spr_fullversion"), kFullVersion.band);
  offer(words_of("spr_record"), kRecord.band);
  offer(words_of("spr_setting"), kSetting.band);
  offer(words_of("spr_moreapps"), kMoreApps.band);
}

}  // namespace korvana::menu
