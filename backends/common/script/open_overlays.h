#pragma once
// What the headless platform has open that a backend with overlays would show over the app, as
// the app opens it and the script answers it: a number dialog until the script answers it, a
// message box until the script's next tap, the sign-in prompt until the script's next
// `facebook` line, the interstitial until its next `ads` line, a question until the script
// answers it, the list of the backups found for a restore until its `pick` line, and the banner
// once added. The desktop's `--script` screenshots draw from it.

#include <deque>
#include <string>
#include <vector>

namespace korvana::common {

struct OpenOverlay {
  enum class Kind { NumberDialog, MessageBox, SignInPrompt, Interstitial, Question, BackupList };
  Kind kind;
  std::string text;          // the number dialog's prompt, the message box's text, the question
  double default_value = 0;  // the number dialog's
  int dialog_id = 0;         // the number dialog's, the question's
  std::string cancel;        // the question's buttons
  std::string confirm;
  struct Backup {
    std::string name, folder;
  };
  std::vector<Backup> backups;  // the backup list's rows
};

class OpenOverlays {
 public:
  void open(OpenOverlay overlay) { open_.push_back(std::move(overlay)); }
  // Opens an overlay of this kind with no text unless one is open: asking again changes nothing.
  void open_once(OpenOverlay::Kind kind);
  // Closes every open overlay of this kind.
  void close(OpenOverlay::Kind kind);
  // Closes the number dialog or the question of this id.
  void close_dialog(int id);
  // The open question of this id; nothing when there is none.
  const OpenOverlay* question(int id) const;
  void add_banner() { banner_ = true; }

  // In the order they were opened; a backend shows the first.
  const std::deque<OpenOverlay>& open() const { return open_; }
  bool banner() const { return banner_; }

 private:
  std::deque<OpenOverlay> open_;
  bool banner_ = false;
};

}  // namespace korvana::common
