#pragma once
// Every sound the screens play, by name. Backends make each one their own way.

#include <string_view>

namespace korvana::core {

inline constexpr std::string_view kClickSound = "snd_click";        // a tap on any screen
inline constexpr std::string_view kRestOverSound = "snd_rest_over";  // the end of a rest

}  // namespace korvana::core
