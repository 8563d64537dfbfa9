#pragma once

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

// Each role's size and weight, in the order of Font. Every backend draws with these; the web
// page's copy is generated from the lines below when the web app is built, so keep one role a
// line in this form. The large number is sized to clear the exercise pictures.
inline constexpr FontRole kFontRoles[] = {
    {130, Weight::Bold},     // LargeNumber
    {56, Weight::Bold},      // Title
    {34, Weight::Bold},      // Heading
    {22, Weight::Regular},   // Body
    {24, Weight::Regular},   // Lesson
};

}  // namespace korvana::core
