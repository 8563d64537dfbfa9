#pragma once
// The progress code: three decimal digits, level (1-8), stage (1-3) and difficulty (1 Easy,
// 2 Normal, 3 Hard). The 72 combinations, 111 to 833, are the valid codes. A code is matched as
// a whole, so 141, 911 or 111.5 are no code, whatever their digits.

#include <optional>

namespace korvana::core {

struct CodeDigits {
  int level;
  int stage;
  int difficulty;
};

// The digits of a valid code; nothing for any other number.
std::optional<CodeDigits> code_digits(double code);
constexpr int make_code(CodeDigits d) { return 100 * d.level + 10 * d.stage + d.difficulty; }

}  // namespace korvana::core
