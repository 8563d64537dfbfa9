#pragma once

#include <array>
#include <string_view>

namespace korvana::core {

// The four rooms; the app starts in the main menu's. Each has the name the transcript prints.
enum class Room { MainMenu, Training, Records, Settings };

inline constexpr std::array<std::string_view, 4> kRoomNames{"rm_start", "rm_training",
                                                            "rm_record", "rm_setting"};

constexpr int room_id(Room r) { return static_cast<int>(r); }

}  // namespace korvana::core
