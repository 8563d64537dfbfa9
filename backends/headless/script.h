#pragma once
// The headless script language (docs/headless.md): one command per line.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/parse_as.h"
#include "platform/date_time.h"
#include "runtime/runtime.h"

namespace korvana::headless {

struct RunFrames { long long count; };
struct Tap { double x; double y; };
struct Scroll { double dy; };  // positive: towards later rows
struct DialogAnswer {
  bool confirmed;
  double value;
  std::optional<int> id;  // nothing: the dialog opened last
};
struct DialogChoice {
  std::string button;     // one of the open question's two
  std::optional<int> id;  // nothing: the dialog opened last
};
struct PickFile {
  std::optional<std::string> path;  // nothing: the user picked none
};
struct SetClock { platform::DateTime time; };
struct SetFacebookStatus { std::string status; };
struct SetAdsStatus { std::string status; };
struct Press { std::string name; };  // the action of that name on the last drawn frame
struct PressKey { rt::Key key; };
// Types `value` into the field labelled `label` of the form opened last.
struct FillField {
  std::string label;
  std::string value;
};
// Runs frames until no sync is under way, for at most kSyncWaitSeconds of real time: a sync
// waits for a real server.
struct WaitForSync {};
inline constexpr int kSyncWaitSeconds = 40;
struct PrintScreen {};
struct PrintSave {};

using Command = std::variant<RunFrames, Tap, Scroll, DialogAnswer, DialogChoice, PickFile, SetClock, SetFacebookStatus,
                             SetAdsStatus, Press, PressKey, FillField, WaitForSync, PrintScreen,
                             PrintSave>;

struct ParsedLine {
  std::optional<Command> command;  // nothing for a comment or a blank line
  std::string error;               // set when the line is malformed
};

ParsedLine parse_script_line(std::string_view line);

// A whole decimal or floating number, the whole text; nothing otherwise.
std::optional<double> parse_number(std::string_view text);

}  // namespace korvana::headless
