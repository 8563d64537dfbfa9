#pragma once
// Every image the screens draw, by name. Backends render each from its art.

#include <array>
#include <string_view>

namespace korvana::core {

inline constexpr std::array<std::string_view, 54> kSpriteNames{
    // main menu
    "spr_icon", "spr_training", "spr_fullversion", "spr_record", "spr_setting", "spr_moreapps",
    // training overview
    "spr_progress_bar_1", "spr_progress_bar_2", "spr_progress_bar_3", "spr_1_100", "spr_2_100",
    "spr_3_100", "spr_start_today", "spr_main_menu",
    // sets, rests and guides
    "spr_1_200", "spr_2_200", "spr_3_200", "spr_1_startingposition", "spr_2_startingposition",
    "spr_3_startingposition", "spr_done", "spr_tutorial", "spr_continue",
    // feedback and results
    "spr_too_hard", "spr_just_right", "spr_too_easy", "spr_fb",
    // record pages and history
    "spr_add_to_calendar", "spr_history", "spr_export", "spr_import", "spr_back",
    // settings and reset
    "spr_easy", "spr_normal", "spr_hard", "spr_1", "spr_2", "spr_3", "spr_4", "spr_5", "spr_6",
    "spr_7", "spr_8", "spr_reset_everthing", "spr_theme",
    // sync
    "spr_sync", "spr_link", "spr_sync_now", "spr_unlink",
    // the strip shown on every screen while progress cannot be saved
    "spr_storage_strip",
    // spare names backends may use for their own overlays
    "spr_ad_banner", "spr_dialog", "spr_keypad", "spr_message"};

// Frames of the main menu's animated icon, and how many frames of the loop each one shows.
inline constexpr int kIconFrames = 4;
inline constexpr int kIconFrameTicks = 8;
// The settings' theme button: system, light and dark.
inline constexpr int kThemeFrames = 3;

}  // namespace korvana::core
