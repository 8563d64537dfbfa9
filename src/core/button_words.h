#pragma once
// The words on every button, by the sprite that draws it: the backends draw them on the art,
// and each screen names its actions by them, so what the user sees and what a keyboard, a
// script or a screen reader calls a control are the same words. They are English here; the
// backends and actions show them in the language in force (text::tr).

#include <array>
#include <string_view>

#include "text/translate.h"

namespace korvana::core {

struct ButtonWords {
  std::string_view sprite;
  std::string_view words;
};

inline constexpr std::array<ButtonWords, 34> kButtonWords{{
    {"spr_training", text::N_("Training")},
    {"spr_fullversion", text::N_("Full Version")},
    {"spr_record", text::N_("Record")},
    {"spr_setting", text::N_("Setting")},
    {"spr_moreapps", text::N_("More Apps")},
    {"spr_start_today", text::N_("Start Today")},
    {"spr_main_menu", text::N_("Main Menu")},
    {"spr_done", text::N_("Done")},
    {"spr_tutorial", text::N_("Tutorial")},
    {"spr_continue", text::N_("Continue")},
    {"spr_too_hard", text::N_("Too Hard")},
    {"spr_just_right", text::N_("Just Right")},
    {"spr_too_easy", text::N_("Too Easy")},
    {"spr_fb", text::N_("Share on Facebook")},
    {"spr_easy", text::N_("Easy")},
    {"spr_normal", text::N_("Normal")},
    {"spr_hard", text::N_("Hard")},
    {"spr_1", "1"},
    {"spr_2", "2"},
    {"spr_3", "3"},
    {"spr_4", "4"},
    {"spr_5", "5"},
    {"spr_6", "6"},
    {"spr_7", "7"},
    {"spr_8", "8"},
    {"spr_history", text::N_("History")},
    {"spr_export", text::N_("Export")},
    {"spr_import", text::N_("Import")},
    {"spr_back", text::N_("Back")},
    {"spr_reset_everthing", text::N_("Reset Everything")},
    {"spr_ad_banner", text::N_("Ad")},
    {"spr_link", text::N_("Link a Folder")},
    {"spr_sync_now", text::N_("Sync Now")},
    {"spr_unlink", text::N_("Unlink")},
}};

// The words on the sprite's button; empty for a sprite that carries none.
constexpr std::string_view button_words(std::string_view sprite) {
  for (const ButtonWords& b : kButtonWords) {
    if (b.sprite == sprite) return b.words;
  }
  return {};
}

// The same, worked out while compiling, for a screen's action: a sprite without words does not
// compile.
consteval std::string_view words_of(std::string_view sprite) {
  const std::string_view words = button_words(sprite);
  if (words.empty()) throw "this sprite carries no words";
  return words;
}

// The record pages' links, drawn as text rather than on a sprite.
inline constexpr std::string_view kNextWords = text::N_("Next");
inline constexpr std::string_view kPreviousWords = text::N_("Previous");
// The first record page's calendar button, a picture without words.
inline constexpr std::string_view kAddToCalendarWords = text::N_("Add to Calendar");
// The settings' sync button, a picture with its line beside it: its name is looked up in the
// context "settings button" (settings/setting_control.cpp).
inline constexpr std::string_view kSyncWords = "Sync";

}  // namespace korvana::core
