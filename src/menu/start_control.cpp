#include "menu/start_control.h"

#include "core/band.h"
#include "core/button_words.h"
#include "core/language_in_force.h"
#include "core/sprites.h"
#include "save/language_setting.h"
#include "save/save_file.h"
#include "save/theme_setting.h"
#include "text/translate.h"

namespace korvana::menu {

using namespace core;
namespace {

constexpr Band kTraining{{500, 600}};
constexpr Band kFullVersion{{600, 675}};
constexpr Band kRecord{{675, 745}};
constexpr Band kSetting{{745, 815}};
constexpr Band kMoreApps{{815, 900}};

}  // namespace

void StartControl::on_create() {
  start_lock(con);
  platform().device.power_saving_off();
  globals().title = "Korvana";
  save::SaveFile file(platform().save);
  globals().nextworkout = file.read(save::keys::kNextworkout, platform().clock.now());
  platform().device.use_theme(save::read_theme(file));
  core::use_language(platform().device, save::read_language_choice(file));
  announce(text::tr("Main Menu"));
}

// With reduced motion the icon stands still on its first frame.
void StartControl::on_step() {
  if (!platform().device.reduced_motion()) ++icon_ticks_;
}

void StartControl::on_tap(rt::Point p) {
  if (con.released()) {
    if (kTraining.hit(p)) go_to(Room::rm_training);
    if (kFullVersion.hit(p)) platform().browser.open_url(ctx().addresses.full_version_url);
    if (kRecord.hit(p)) go_to(Room::rm_record);
    if (kSetting.hit(p)) go_to(Room::rm_setting);
    if (kMoreApps.hit(p)) {
      bool ios = platform().device.os() == platform::OsKind::Ios;
      platform().browser.open_url(ios ? ctx().addresses.more_apps_url_ios
                                      : ctx().addresses.more_apps_url_other);
    }
  }
  click();
}

void StartControl::on_draw() {
  text(Font::Title, kCentreX, 130, globals().title);
  image("spr_icon", kCentreX, 350, (icon_ticks_ / kIconFrameTicks) % kIconFrames);
  image("spr_training", kCentreX, 570);
  image("spr_fullversion", kCentreX, 640);
  image("spr_record", kCentreX, 710);
  image("spr_setting", kCentreX, 780);
  image("spr_moreapps", kCentreX, 850);
  offer(words_of("spr_training"), kTraining, &con);
  offer(words_of("spr_fullversion"), kFullVersion, &con);
  offer(words_of("spr_record"), kRecord, &con);
  offer(words_of("spr_setting"), kSetting, &con);
  offer(words_of("spr_moreapps"), kMoreApps, &con);
}

}  // namespace korvana::menu
