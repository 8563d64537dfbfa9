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

}  // namespace korvana::core
