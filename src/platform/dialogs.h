#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvana::platform {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Opens an asynchronous number dialog and returns its id (never 0). The answer arrives later
  // as a dialog-result event carrying this id.
  virtual int open_number_dialog(std::string_view prompt, double default_value) = 0;
  // Shows a message with an OK button; nothing is reported back and the frame loop goes on.
  virtual void show_message(std::string_view text) = 0;
  // Asks a yes-or-no question with two buttons and returns its id (never 0). The answer arrives
  // later as a dialog result carrying this id, confirmed when the user chose `confirm`.
  virtual int ask(std::string_view question, std::string_view cancel, std::string_view confirm) = 0;
  // Lets the user pick a backup file to restore (a JSON backup or a save file) and returns the
  // request's id (never 0). The answer arrives later as a dialog result carrying this id,
  // confirmed when a file was picked; picked_file(id) then names it. A platform without a picker
  // says so to the user itself and answers unconfirmed.
  virtual int pick_file() = 0;
  struct PickedFile {
    std::string name;  // as the user knows it, for messages
    std::string path;  // where the save file's file system reads it
  };
  // The file picked for request `id`, once its confirmed answer is queued; nothing otherwise.
  virtual std::optional<PickedFile> picked_file(int id) const = 0;

  struct FormField {
    enum class Kind {
      Text,     // a name
      Address,  // a web address
      Secret,   // a password: never shown, printed or logged
    };
    std::string label;  // what the field is called, "User name"
    Kind kind = Kind::Text;
    std::string value;  // what it holds when the form opens
  };
  // Opens a form of text fields under a title and a note (which may be empty), with a cancelling
  // and a confirming button, and returns its id (never 0). The answer arrives later as a dialog result carrying this id, confirmed when the
  // user chose `confirm`; take_form_values(id) then gives what each field holds.
  virtual int open_form(std::string_view title, std::string_view note, std::vector<FormField> fields,
                        std::string_view cancel, std::string_view confirm) = 0;
  // The values of confirmed form `id`, one per field in order, handed over once: a password is
  // kept no longer than needed. Nothing for a form not confirmed or already taken.
  virtual std::optional<std::vector<std::string>> take_form_values(int id) = 0;
};

}  // namespace korvana::platform
