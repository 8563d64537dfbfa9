#pragma once
// Reads back the headless transcript lines that open something the desktop draws as an
// overlay: `dialog-number id=N default=D prompt="..."`, `message-box "..."`, `ads banner`.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace korvana::desktop {

struct OpenedNumberDialog {
  int id;
  double default_value;
  std::string prompt;
};
struct OpenedMessageBox {
  std::string text;
};
struct AddedBanner {};

using OverlayEvent = std::variant<OpenedNumberDialog, OpenedMessageBox, AddedBanner>;

// The event of one transcript line ("<frame> <event>"); nothing for any other line.
std::optional<OverlayEvent> read_overlay_event(std::string_view line);

}  // namespace korvana::desktop
