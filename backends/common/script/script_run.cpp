/*
 * Reads, splits and runs one line at a time, so a line's effects are done before the next is read.
 */
#include "common/script/script_run.h"

#include <string>

namespace korvana::common {

int run_script(std::istream& script, std::ostream& out, std::ostream& err,
               const std::function<LineOutcome(const ScriptLine& line)>& run_line) {
  std::string text;
  for (int number = 1; std::getline(script, text); ++number) {
    const std::optional<ScriptLine> line = split_script_line(text);
    // Skipped lines still count, so the number in a message matches the script's own line.
    if (!line) continue;
    const LineOutcome outcome = run_line(*line);
    if (outcome.halt != 0) return outcome.halt;
    if (outcome.problem) {
      // Puts the events before the failure out ahead of its message.
      out.flush();
      err << "script line " << number << ": " << *outcome.problem << ": " << text << '\n';
      return 2;
    }
    out.flush();
  }
  return 0;
}

}  // namespace korvana::common
