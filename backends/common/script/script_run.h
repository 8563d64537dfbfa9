#pragma once
// The run loop of a script: line by line to its end, or to the first line that cannot run.

#include <functional>
#include <istream>
#include <ostream>
#include <utility>

#include "common/script/script_line.h"

namespace korvana::common {

// What became of one line: it ran; or it cannot run (`problem`); or something outside the script
// failed (a picture that cannot be written), already told, and the script stops with `halt`.
struct LineOutcome {
  // Implicit: a line's problem is its outcome.
  LineOutcome(LineProblem p = std::nullopt) : problem(std::move(p)) {}
  static LineOutcome halted(int status) {
    LineOutcome o;
    o.halt = status;
    return o;
  }
  LineProblem problem;
  int halt = 0;
};

// Runs each line of `script` through `run_line` (blank lines and comments are skipped), flushing
// `out` after each so that a program feeding the script line by line sees each line's events at
// once. A line that cannot run stops the script: "script line N: PROBLEM: LINE" on `err` and
// exit status 2. Returns 0 at the script's end.
int run_script(std::istream& script, std::ostream& out, std::ostream& err,
               const std::function<LineOutcome(const ScriptLine& line)>& run_line);

}  // namespace korvana::common
