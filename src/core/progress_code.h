#pragma once
// The progress code: three decimal digits, level (1-8), stage (1-3) and difficulty (1 Easy,
// 2 Normal, 3 Hard). The 72 combinations, 111 to 833, are the valid codes. A stored number is
// matched as a whole, so 141, 911 or 111.5 are no code, whatever their digits.

#include <optional>

namespace korvana::core {

struct CodeDigits {
  int level;
  int stage;
  int difficulty;
  friend constexpr bool operator==(const CodeDigits&, const CodeDigits&) = default;
};

// The digits of a valid code; nothing for any other number.
std::optional<CodeDigits> code_digits(double code);
constexpr int make_code(CodeDigits d) { return 100 * d.level + 10 * d.stage + d.difficulty; }

// The progress code as the app holds it: read once from the stored number, valid or not. An
// invalid code is never written back, so it keeps no number of its own.
class ProgressCode {
 public:
  constexpr ProgressCode() = default;  // no valid code
  constexpr explicit ProgressCode(CodeDigits digits) : digits_(digits) {}
  static ProgressCode from_number(double stored) {
    auto d = code_digits(stored);
    return d ? ProgressCode(*d) : ProgressCode();
  }

  constexpr bool valid() const { return digits_.has_value(); }
  // The digits of a valid code; nothing for an invalid one.
  constexpr const std::optional<CodeDigits>& digits() const { return digits_; }
  // The number stored for the code; nothing for an invalid one.
  constexpr std::optional<int> number() const {
    return digits_ ? std::optional<int>(make_code(*digits_)) : std::nullopt;
  }
  friend constexpr bool operator==(const ProgressCode&, const ProgressCode&) = default;

 private:
  std::optional<CodeDigits> digits_;
};

// Code 111, the first day of the programme and the code of a save file that holds none.
inline constexpr ProgressCode kFirstCode{CodeDigits{1, 1, 1}};

}  // namespace korvana::core
