#pragma once
// A drawn text as a screen reader should hear it.

#include <string>
#include <string_view>

namespace korvana::core {

// The text's lines joined into one, with a single space wherever line breaks and spaces meet.
std::string one_line(std::string_view text);

}  // namespace korvana::core
