#pragma once
// A line of a script language (docs/headless.md) taken apart, and the table of commands that
// runs it: each command is one entry, its verb and the function that reads the line's words and
// runs it on a target (the headless app; the desktop's screenshot runner adds its own).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvana::common {

struct ScriptLine {
  std::string_view verb;               // the first word
  std::vector<std::string_view> args;  // the words after it, split at spaces and tabs
  std::string_view rest;               // the text after the verb, without surrounding blanks
};

// The line taken apart; nothing for a blank line or a comment (`# ...`).
std::optional<ScriptLine> split_script_line(std::string_view line);

// Why a line cannot run (malformed, or not possible now); nothing when it ran.
using LineProblem = std::optional<std::string>;

template <class Target>
struct ScriptCommand {
  std::string_view verb;
  LineProblem (*run)(const ScriptLine& line, Target& target);
};

// Runs the line with the table's command of its verb; "unknown command" when there is none.
template <class Target>
LineProblem run_command(std::span<const ScriptCommand<Target>> table, const ScriptLine& line,
                        Target& target) {
  for (const ScriptCommand<Target>& command : table) {
    if (command.verb == line.verb) return command.run(line, target);
  }
  return "unknown command";
}

}  // namespace korvana::common
