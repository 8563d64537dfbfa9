#pragma once
// The words on every button, by the sprite that draws it: the backends draw them on the art,
// and each screen names its actions by them, so what the user sees and what a keyboard, a
// script or a screen reader calls a control are the same words.

#include <array>
#include <string_view>

namespace korvana::core {

struct ButtonWords {
  std::string_view sprite;
  std::string_view words;
};

inline constexpr std::array<ButtonWords, 31> kButtonWords{{
    {"spr_training", "Training"},
    {"spr_fullversion", "Full Version"},
    {"spr_record", "Record"},
    {"spr_setting", "Setting"},
    {"spr_moreapps", "More Apps"},
    {"spr_start_today", "Start Today"},
    {"spr_main_menu", "Main Menu"},
    {"spr_done", "Done"},
    {"spr_tutorial", "Tutorial"},
    {"spr_continue", "Continue"},
    {"spr_too_hard", "Too Hard"},
    {"spr_just_right", "Just Right"},
    {"spr_too_easy", "Too Easy"},
    {"spr_fb", "Share on Facebook"},
    {"spr_easy", "Easy"},
    {"spr_normal", "Normal"},
    {"spr_hard", "Hard"},
    {"spr_1", "1"},
    {"spr_2", "2"},
    {"spr_3", "3"},
    {"spr_4", "4"},
    {"spr_5", "5"},
    {"spr_6", "6"},
    {"spr_7", "7"},
    {"spr_8", "8"},
    {"spr_history", "History"},
    {"spr_export", "Export"},
    {"spr_import", "Import"},
    {"spr_back", "Back"},
    {"spr_reset_everthing", "Reset Everything"},
    {"spr_ad_banner", "Ad"},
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
inline constexpr std::string_view kNextWords = "Next";
inline constexpr std::string_view kPreviousWords = "Previous";
// The first record page's calendar button, a picture without words.
inline constexpr std::string_view kAddToCalendarWords = "Add to Calendar";

}  // namespace korvana::core
