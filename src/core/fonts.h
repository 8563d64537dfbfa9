#pragma once

#include <algorithm>
#include <iterator>

namespace korvana::core {

// The five font roles.
enum class Font : int {
  LargeNumber = 0,  // repetitions on the set screen, seconds on the rest screen
  Title = 1,        // screen titles
  Heading = 2,      // headings and short labels
  Body = 3,         // body text, record rows, messages
  Lesson = 4,       // the exercise instructions on the guides
};

enum class Weight { Regular, Bold };

struct FontRole {
  int size;  // in canvas units
  Weight weight;
};

// Each role's size and weight, in the order of Font. Every backend draws with these (the web page
// gets each text's size and weight with its draw call). The large number is sized to clear the
// exercise pictures.
inline constexpr FontRole kFontRoles[] = {
    {130, Weight::Bold},     // LargeNumber
    {56, Weight::Bold},      // Title
    {34, Weight::Bold},      // Heading
    {22, Weight::Regular},   // Body
    {24, Weight::Regular},   // Lesson
};

// The role numbered `font`; a number out of range is taken as the nearest role.
constexpr const FontRole& font_role(int font) {
  return kFontRoles[std::clamp(font, 0, static_cast<int>(std::size(kFontRoles)) - 1)];
}

}  // namespace korvana::core
