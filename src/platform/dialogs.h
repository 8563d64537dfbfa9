#pragma once

#include <string_view>

namespace korvana::platform {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Opens an asynchronous number dialog and returns its id (never 0). The answer arrives later
  // as a dialog-result event carrying this id.
  virtual int open_number_dialog(std::string_view prompt, double default_value) = 0;
  // Shows a message with an OK button; nothing is reported back and the frame loop goes on.
  virtual void show_message(std::string_view text) = 0;
};

}  // namespace korvana::platform
