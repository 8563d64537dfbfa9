/*
 * Formats a number for display, handling NaN and the infinities before any rounding.
 */
#include "core/number_text.h"

#include <cmath>
#include <cstdio>

namespace korvana::core {

std::string whole_number_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  if (std::fabs(value) < 1e15) {
    double rounded = std::round(value);
    // -0.4 rounds to negative zero, which would print as "-0".
    std::snprintf(buf, sizeof buf, "%.0f", rounded == 0 ? 0.0 : rounded);
  } else {
    std::snprintf(buf, sizeof buf, "%.6g", value);
  }
  return buf;
}

}  // namespace korvana::core
