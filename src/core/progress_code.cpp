#include "core/progress_code.h"

namespace korvana::core {

std::optional<CodeDigits> code_digits(double code) {
  // The range test comes first, so the conversion below is defined for every double.
  if (!(code >= 111 && code <= 833)) return std::nullopt;
  auto whole = static_cast<int>(code);
  if (whole != code) return std::nullopt;
  CodeDigits d{whole / 100, whole / 10 % 10, whole % 10};
  if (d.stage < 1 || d.stage > 3 || d.difficulty < 1 || d.difficulty > 3) return std::nullopt;
  return d;
}

}  // namespace korvana::core
