#include "settings/setting_control.h"

#include <array>
#include <string>
#include <string_view>

#include "core/button_words.h"
#include "core/language_in_force.h"
#include "core/layout.h"
#include "core/progress_code.h"
#include "save/language_setting.h"
#include "save/save_file.h"
#include "save/sync_marks.h"
#include "save/theme_setting.h"
#include "settings/coach_control.h"
#include "settings/reset_control.h"
#include "text/translate.h"
#include "settings/sync_control.h"
#include "settings/sync_texts.h"

namespace korvana::settings {
namespace {

using core::Band;
using core::ButtonPlace;
using core::Font;
using core::Range;
using core::TextPlace;

// A row button: its image, drawn in the middle of its tap area, and the digit it sets.
struct Button {
  consteval Button(std::string_view image_name, Band tap_area, int digit_set)
      : image(image_name), words(core::words_of(image_name)), area(tap_area), digit(digit_set) {}
  std::string_view image;
  std::string_view words;  // the button's, its action's name
  Band area;
  int digit;
  rt::Point centre() const { return {(area.x->lo + area.x->hi) / 2, (area.y.lo + area.y.hi) / 2}; }
};

constexpr Range kDifficultyRow{400, 460};
constexpr Range kLevelRow{570, 630};

constexpr std::array<Button, 3> kDifficultyButtons{{
    {"spr_easy", {kDifficultyRow, Range{60, 220}}, 1},
    {"spr_normal", {kDifficultyRow, Range{240, 400}}, 2},
    {"spr_hard", {kDifficultyRow, Range{420, 580}}, 3},
}};

// 60 units wide; the left bounds step by 67 up to button 5, then by 66.
constexpr std::array<Button, 8> kLevelButtons{{
    {"spr_1", {kLevelRow, Range{60, 120}}, 1},
    {"spr_2", {kLevelRow, Range{127, 187}}, 2},
    {"spr_3", {kLevelRow, Range{194, 254}}, 3},
    {"spr_4", {kLevelRow, Range{261, 321}}, 4},
    {"spr_5", {kLevelRow, Range{328, 388}}, 5},
    {"spr_6", {kLevelRow, Range{394, 454}}, 6},
    {"spr_7", {kLevelRow, Range{460, 520}}, 7},
    {"spr_8", {kLevelRow, Range{526, 586}}, 8},
}};

// The row above the title, below the storage strip's band (y 6 to 108), holds the app's own
// controls side by side, each 80 units high (45 CSS pixels on a phone 360 pixels wide). In its
// middle the theme button: one tap moves to the next of system, light and dark. Its caption is
// drawn under it.
constexpr ButtonPlace kTheme{{{110, 190}, Range{282, 358, true}}, 150};
constexpr TextPlace kThemeCaption = core::across(192);
constexpr TextPlace kTitle = core::across(230);
// The two headings start where the rows' labels would.
constexpr TextPlace kDifficultyHeading{230, 330, platform::kCanvasWidth, 330, platform::Align::Left};
constexpr TextPlace kLevelHeading = kDifficultyHeading.at(500);

struct ThemeLook {
  platform::ThemeChoice choice;
  int frame;                 // of spr_theme
  std::string_view caption;  // drawn under the button
};
constexpr std::array<ThemeLook, 3> kThemeLooks{{
    {platform::ThemeChoice::System, 0, text::N_("Theme: System")},
    {platform::ThemeChoice::Light, 1, text::N_("Theme: Light")},
    {platform::ThemeChoice::Dark, 2, text::N_("Theme: Dark")},
}};

const ThemeLook& look_of(platform::ThemeChoice choice) {
  for (const ThemeLook& look : kThemeLooks) {
    if (look.choice == choice) return look;
  }
  return kThemeLooks[0];
}

// Coach, a line of words left of the level heading (which starts at x 230): the coach's screen,
// 80 units high (45 CSS pixels on a phone 360 pixels wide) between the difficulty row and the
// level row. After the difficulty row in reading order, before the level row.
constexpr Band kCoach{{480, 560}, Range{0, 220}};
constexpr TextPlace kCoachCaption{0, 500, 220, 500};  // level with the heading: read before it

// Left of the theme button, in the same row, the language: a line of words (on two where one
// is too long), one tap moving to the next of the system's and each language Korvana speaks.
constexpr Band kLanguage{kTheme.band.y, Range{0, 282}};
constexpr TextPlace kLanguageCaption{16, 133, 266, 175};

constexpr ButtonPlace kResetEverything{{{700, 800}}, 750};

// Right of the theme button the Sync button: the icon, and beside it a line that says how sync
// stands.
constexpr Band kSync{kTheme.band.y, Range{358, 640, true}};
constexpr double kSyncIconX = 390, kSyncY = 150;
constexpr TextPlace kSyncCaption{426, 133, 624, 175, platform::Align::Left};

// Frame 0 marks the current choice, frame 1 the others.
int frame_for(const Button& b, int chosen) { return b.digit == chosen ? 0 : 1; }

// A level button's action is named "Level K"; its art shows the digit alone.
std::string level_name(int digit) {
  // TRANSLATORS: a level button's name, which screen readers say.
  return text::fill(text::tr("Level %d"), {std::to_string(digit)});
}
std::string level_english(int digit) { return "Level " + std::to_string(digit); }

}  // namespace

void SettingControl::on_create() {
  save::SaveFile file(platform().save);
  globals().progress = core::ProgressCode::from_number(file.read(save::keys::kProgress));
  theme_ = save::read_theme(file);
  language_ = save::read_language_choice(file);
  announce(text::tr("Settings"));
}

void SettingControl::on_step() {
  if (sync_.version() == sync_version_ && text::language() == sync_language_ && !sync_caption_.empty()) {
    return;
  }
  sync_version_ = sync_.version();
  sync_language_ = text::language();
  sync_caption_ = sync_caption(sync_, sync_.link().has_value(), platform().clock.now());
}

// The controls are tested one by one in screen order; their areas do not overlap.
void SettingControl::on_tap(rt::Point p) {
  if (core::kBottomButton.band.hit(p)) go_to(core::Room::MainMenu);
  for (const Button& b : kDifficultyButtons) {
    if (b.area.hit(p)) set_digit(&core::CodeDigits::difficulty, b.digit, text::tr(b.words));
  }
  for (const Button& b : kLevelButtons) {
    if (b.area.hit(p)) set_digit(&core::CodeDigits::level, b.digit, level_name(b.digit));
  }
  if (kTheme.band.hit(p)) next_theme();
  if (kLanguage.hit(p)) next_language();
  if (kSync.hit(p)) {
    create<SyncControl>(sync_);
    end();
    return;
  }
  if (kCoach.hit(p)) {
    create<CoachControl>();
    end();
    return;
  }
  if (kResetEverything.band.hit(p)) {
    create<ResetControl>(sync_);
    end();
  }
  click();
}

// Only while `progress` is a valid code; the new code is stored even when it is unchanged, and
// the choice is announced by the button's name.
void SettingControl::set_digit(int core::CodeDigits::*digit, int value, std::string_view name) {
  auto code = globals().progress.digits();
  if (!code) return;
  // TRANSLATORS: said when a difficulty or level button is tapped; %s is its name ("Hard",
  // "Level 3").
  announce(text::fill(text::tr("Chosen: %s"), {name}));
  (*code).*digit = value;
  globals().progress = core::ProgressCode(*code);
  {
    save::SaveFile file(platform().save);
    save::write_stamped(file, save::keys::kProgress, core::make_code(*code), platform().clock.now());
  }
  sync_.request(sync::Trigger::ProgrammeChanged);
}

void SettingControl::next_theme() {
  const auto next = static_cast<std::size_t>(look_of(theme_).frame + 1) % kThemeLooks.size();
  theme_ = kThemeLooks[next].choice;
  save::SaveFile file(platform().save);
  save::write_theme(file, theme_);
  platform().device.use_theme(theme_);
}

// System, then each language in the order of text::kLanguages, then System again.
void SettingControl::next_language() {
  if (!language_) {
    language_ = text::kLanguages.front().language;
  } else {
    const auto at = static_cast<std::size_t>(*language_) + 1;
    language_ = at < text::kLanguages.size() ? std::optional(text::kLanguages[at].language) : std::nullopt;
  }
  save::SaveFile file(platform().save);
  save::write_language_choice(file, language_);
  core::use_language(ctx(), language_);
}

void SettingControl::on_draw() {
  const ThemeLook& look = look_of(theme_);
  image("spr_theme", kTheme, look.frame);
  text(Font::Body, kThemeCaption, text::tr(look.caption));
  text(Font::Title, kTitle, globals().app_title);
  image("spr_main_menu", core::kBottomButton);
  image("spr_reset_everthing", kResetEverything);
  text(Font::Heading, kDifficultyHeading, text::tr("Adjust Difficulty"));
  text(Font::Heading, kLevelHeading, text::tr("Adjust Level"));
  offer(look.caption, kTheme.band);
  text(Font::Body, kCoachCaption, text::tr("Coach"));
  offer("Coach", kCoach);  // named by the words under it, which say the choice in force
  // The language's name is the same in every language: only "Language" is translated.
  const std::string english_language =
      language_ ? "Language: " + std::string(text::info(*language_).name) : "Language: System";
  const std::string shown_language =
      language_ ? text::fill(text::tr("Language: %s"), {text::info(*language_).name})
                : std::string(text::tr("Language: System"));
  text(Font::Body, kLanguageCaption, shown_language);
  offer_words(shown_language, english_language, kLanguage);
  // The digit buttons are there only while the stored code is valid.
  if (const auto& code = globals().progress.digits()) {
    for (const Button& b : kDifficultyButtons) image(b.image, b.centre(), frame_for(b, code->difficulty));
    for (const Button& b : kLevelButtons) image(b.image, b.centre(), frame_for(b, code->level));
    for (const Button& b : kDifficultyButtons) {
      offer_choice(text::tr(b.words), b.words, b.area, b.digit == code->difficulty);
    }
    for (const Button& b : kLevelButtons) {
      offer_choice(level_name(b.digit), level_english(b.digit), b.area, b.digit == code->level);
    }
  }
  image("spr_sync", rt::Point{kSyncIconX, kSyncY});
  text(Font::Body, kSyncCaption, sync_caption_);
  // TRANSLATORS: the name of the settings' button that opens the sync screen.
  offer_words(text::tr_ctx("settings button", "Sync"), core::kSyncWords, kSync);
  offer(core::words_of("spr_reset_everthing"), kResetEverything.band);
  offer_back(core::words_of("spr_main_menu"), core::kBottomButton.band);
}

}  // namespace korvana::settings
