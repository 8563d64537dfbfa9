#pragma once

#include <string>

namespace korvana::core {

// A number as the screens show it: a plain whole number without decimals ("136"), rounded to
// the nearest. Defined for every double: "NaN", "Infinity" and "-Infinity" for the rest, and
// an exponent form beyond 1e15.
std::string whole_number_text(double value);

}  // namespace korvana::core
