/*
 * Turns what the app asks of the platform into transcript lines and holds the script's answers
 * until the app reads them. Number dialogs, questions, file pickers and forms draw their ids from
 * one counter, so an id names one request whatever its kind. Overlays that the script must answer
 * are also recorded in the shared OpenOverlays, while open forms stay in the dialogs object, which
 * moves their values to a second map on confirmation. The Facebook and ads services keep a status
 * that changes when the script sets it, not when the app makes a request. Time comes from the
 * runtime's frame counter, so a script's dates do not depend on how fast it runs.
 */
#include "headless/headless_services.h"

#include "common/overlays/pick_list.h"
#include "common/system/backup_finder.h"
#include "common/system/data_file.h"
#include "common/system/export_folder.h"
#include "common/script/printed_values.h"
#include "runtime/runtime.h"
#include "text/translate.h"

namespace korvana::headless {

void HeadlessSound::play(std::string_view name) { t_.line("sound " + std::string(name)); }

void HeadlessSpeech::speak(std::string_view text, std::string_view) { t_.line("speak " + common::quoted(text)); }

void HeadlessClock::attach(const rt::Runtime& runtime) {
  runtime_ = &runtime;
  // Frames run before attaching must not count as elapsed time: without this, a runtime already at
  // frame 300 would put the clock 10 s ahead.
  base_frame_ = runtime.frame();
}

// Before attach() this is 0, the same as the initial base_frame_, so now() gives exactly the start
// time.
long long HeadlessClock::frame() const { return runtime_ ? runtime_->frame() : 0; }

platform::DateTime HeadlessClock::now() const {
  // The time is derived on each call and not accumulated, so rounding does not build up: 45 frames
  // after base_frame_ is 45 / 30 = 1.5 s past base_.
  return base_ + static_cast<double>(frame() - base_frame_) / rt::kFramesPerSecond;
}

void HeadlessClock::set(platform::DateTime t) {
  base_ = t;
  // Both halves of the base move together. Set to 10:00:00 at frame 90, the clock reads 10:00:01
  // at frame 120; with the old base frame, the frames before the call would be added again.
  base_frame_ = frame();
}

int HeadlessDialogs::open_number_dialog(std::string_view prompt, double default_value) {
  // Incremented before use, so the first id is 1 and 0 keeps its meaning of no dialog opened yet.
  ++last_id_;
  t_.line("dialog-number id=" + std::to_string(last_id_) + " default=" + common::number(default_value) +
          " prompt=" + common::quoted(prompt));
  open_.open({common::OpenOverlay::Kind::NumberDialog, std::string(prompt), default_value, last_id_, {}, {}, {}});
  return last_id_;
}

void HeadlessDialogs::show_message(std::string_view text) {
  t_.line("message-box " + common::quoted(text));
  // A message box takes no id from the counter: it is recorded with 0, and last_opened() still
  // names the dialog before it.
  open_.open({common::OpenOverlay::Kind::MessageBox, std::string(text), 0, 0, {}, {}, {}});
}

int HeadlessDialogs::ask(std::string_view question, std::string_view cancel, std::string_view confirm) {
  ++last_id_;
  t_.line("dialog-ask id=" + std::to_string(last_id_) + " cancel=" + common::quoted(cancel) +
          " confirm=" + common::quoted(confirm) + " question=" + common::quoted(question));
  // The record carries the same id and button words as the transcript line, so an answer can be
  // matched against what the script's reader saw.
  open_.open({common::OpenOverlay::Kind::Question, std::string(question), 0, last_id_, std::string(cancel),
              std::string(confirm), {}});
  return last_id_;
}

int HeadlessDialogs::pick_file() {
  ++last_id_;
  t_.line("pick-file id=" + std::to_string(last_id_));
  // The backups a desktop would list first; with none, it goes straight to the system's chooser.
  std::vector<common::FoundBackup> found = common::find_backups(backup_folders_);
  // No overlay is recorded in this case, but the id is still valid: pick() can answer it and
  // picked_file() then finds the file.
  if (found.empty()) return last_id_;
  // Cut before the line and the rows are built, so the transcript and the recorded overlay list
  // the same backups.
  if (found.size() > overlay::PickList::kMaxRows) found.resize(overlay::PickList::kMaxRows);
  const overlay::BackupListWords words = overlay::backup_list_words();
  std::string line = "pick-list id=" + std::to_string(last_id_) + " cancel=" + common::quoted(words.cancel) +
                     " other=" + common::quoted(words.other) + " title=" + common::quoted(words.title);
  std::vector<common::OpenOverlay::Backup> rows;
  for (const common::FoundBackup& b : found) {
    line += " file=" + common::quoted(b.name) + " folder=" + common::quoted(b.folder);
    rows.push_back({b.name, b.folder});
  }
  t_.line(line);
  open_.open({common::OpenOverlay::Kind::BackupList, {}, 0, last_id_, {}, {}, std::move(rows)});
  return last_id_;
}

void HeadlessDialogs::pick(int id, std::string name, std::string path) {
  // A second answer to the same request replaces the first.
  picked_[id] = {std::move(name), std::move(path)};
}

// Gives a copy and leaves the answer stored, so repeated calls for one id agree, unlike
// take_form_values(), which hands its values over once.
std::optional<platform::Dialogs::PickedFile> HeadlessDialogs::picked_file(int id) const {
  const auto it = picked_.find(id);
  if (it == picked_.end()) return std::nullopt;
  return it->second;
}

// Only the fields' labels are printed: what they hold may be a password.
int HeadlessDialogs::open_form(std::string_view title, std::string_view note,
                               std::vector<FormField> fields, std::string_view cancel,
                               std::string_view confirm) {
  ++last_id_;
  std::string line = "dialog-form id=" + std::to_string(last_id_) + " cancel=" + common::quoted(cancel) +
                     " confirm=" + common::quoted(confirm) + " title=" + common::quoted(title);
  if (!note.empty()) line += " note=" + common::quoted(note);
  // Labels are printed in field order, which is also the order of the values take_form_values()
  // returns.
  for (const FormField& f : fields) line += " field=" + common::quoted(f.label);
  t_.line(line);
  // The fields are moved only after their labels have been printed. From here the form is open,
  // and fill() and choose_on_form() work on this stored copy.
  forms_[last_id_] = {std::string(title), std::string(note), std::move(fields), std::string(cancel),
                      std::string(confirm)};
  return last_id_;
}

bool HeadlessDialogs::fill(int id, std::string_view label, std::string value) {
  const auto it = forms_.find(id);
  if (it == forms_.end()) return false;
  for (FormField& f : it->second.fields) {
    // The first field whose label matches gets the value and the search stops, so of two fields
    // with matching labels the later one is out of the script's reach.
    if (text::says(f.label, label)) {
      f.value = std::move(value);
      return true;
    }
  }
  return false;
}

std::optional<bool> HeadlessDialogs::choose_on_form(int id, std::string_view button) {
  const auto it = forms_.find(id);
  if (it == forms_.end()) return std::nullopt;
  const bool confirmed = text::says(it->second.confirm, button);
  // An unknown button leaves the form open with what was typed into it, so a later line can still
  // answer it.
  if (!confirmed && !text::says(it->second.cancel, button)) return std::nullopt;
  if (confirmed) {
    std::vector<std::string> values;
    // The values can be moved out because the form is erased below.
    for (FormField& f : it->second.fields) values.push_back(std::move(f.value));
    confirmed_forms_[id] = std::move(values);
  }
  // Confirmed or cancelled, the form is closed here. A cancelled form's values go with it, so
  // take_form_values() gives nothing for it, just as for a form still open.
  forms_.erase(it);
  return confirmed;
}

std::optional<std::vector<std::string>> HeadlessDialogs::take_form_values(int id) {
  const auto it = confirmed_forms_.find(id);
  if (it == confirmed_forms_.end()) return std::nullopt;
  std::vector<std::string> values = std::move(it->second);
  // Erased on the first read: a second call with the same id gives nothing, so one confirmation is
  // not handled twice.
  confirmed_forms_.erase(it);
  return values;
}

void HeadlessNotifier::schedule(platform::DateTime at, std::string_view title,
                                std::string_view message, std::string_view data) {
  // Printing is the whole effect: nothing is queued here to go off at `at`.
  t_.line("notify at=" + platform::format_iso_local(at) + " title=" + common::quoted(title) +
          " message=" + common::quoted(message) + " data=" + common::quoted(data));
}

void HeadlessNotifier::arm_alarm(platform::DateTime at, std::string_view title,
                                 std::string_view message) {
  t_.line("alarm at=" + platform::format_iso_local(at) + " title=" + common::quoted(title) +
          " message=" + common::quoted(message));
}

void HeadlessNotifier::cancel_alarm() { t_.line("alarm cancel"); }
void HeadlessNotifier::cancel_all() { t_.line("notify-cancel"); }

void HeadlessBrowser::open_url(std::string_view url) { t_.line("open-url " + std::string(url)); }

platform::Status HeadlessBrowser::open_file(std::string_view name, std::string_view contents) {
  const std::string path = data_dir_ + "/" + std::string(name);
  platform::Status s = common::replace_data_file(fs_, path, contents);
  // Printed only once the file has been replaced; on failure the transcript stays silent and the
  // caller learns of it from the status.
  if (s.is_ok()) t_.line("open-file " + common::quoted(path));
  return s;
}

platform::Status HeadlessBrowser::save_files(const std::vector<UserFile>& files,
                                            std::vector<std::string>& kept) {
  platform::Status s = common::save_in_folder(fs_, export_dir_, files, kept);
  // Printed from `kept` whatever the status, so an export that ends in an error still shows the
  // paths listed there.
  for (const std::string& path : kept) t_.line("export-file " + common::quoted(path));
  return s;
}

void HeadlessFacebook::init() { t_.line("facebook init"); }

void HeadlessFacebook::login(const std::vector<std::string>& permissions) {
  std::string line = "facebook login";
  for (const auto& p : permissions) line += " " + p;
  t_.line(line);
  // Opening the prompt leaves status_ as it was: the app keeps reading the earlier status until
  // the script answers.
  open_.open_once(common::OpenOverlay::Kind::SignInPrompt);
}

void HeadlessFacebook::set_status(std::string_view text) {
  using platform::SignInStatus;
  // Case matters: "Authorised" matches none of the words and gives Pending, as does an empty text.
  status_.status = text == "AUTHORISED" ? SignInStatus::Authorised
                   : text == "IDLE"       ? SignInStatus::Idle
                   : text == "FAILED"     ? SignInStatus::Failed
                   : text == "DENIED"     ? SignInStatus::Denied
                                          : SignInStatus::Pending;
  status_.text = text;
  // An answer read as Pending closes the prompt too.
  open_.close(common::OpenOverlay::Kind::SignInPrompt);
}

void HeadlessFacebook::graph(std::string_view path, std::string_view method,
                             const platform::GraphFields& fields) {
  std::string line = "facebook graph " + std::string(path) + " " + std::string(method);
  // Values are quoted, but path, method and keys are printed bare: a field message with value hi
  // ends the line with message="hi".
  for (const auto& [key, value] : fields) line += " " + key + "=" + common::quoted(value);
  t_.line(line);
}

void HeadlessAds::init(const platform::AdUnits& units) {
  t_.line("ads init banner=" + common::quoted(units.banner) + " interstitial=" + common::quoted(units.interstitial));
}

void HeadlessAds::add_banner() {
  t_.line("ads banner");
  open_.add_banner();
}
// Loading does not touch status_, so the app sees "Loading" until the script's `ads` line says
// otherwise.
void HeadlessAds::load_interstitial() { t_.line("ads load-interstitial"); }
void HeadlessAds::show_interstitial() {
  t_.line("ads show-interstitial");
  open_.open_once(common::OpenOverlay::Kind::Interstitial);
}

void HeadlessAds::set_status(std::string s) {
  // Kept word for word, with no check against known statuses, because the app receives it as text.
  status_ = std::move(s);
  open_.close(common::OpenOverlay::Kind::Interstitial);
}

void HeadlessDevice::power_saving_off() { t_.line("power-saving off"); }

void HeadlessDevice::keep_screen_on(bool on) {
  t_.line(on ? "keep-screen-on on" : "keep-screen-on off");
}

void HeadlessLog::line(std::string_view text) { t_.line("log " + common::quoted(text)); }

void HeadlessAnnouncer::announce(std::string_view text) {
  t_.line("announce " + common::quoted(text));
}

platform::Status TranscribedFileSystem::remove_file(const std::string& path) {
  // Paths are compared as text, so only the exact spelling given at construction counts as the
  // save file. The line is printed before the deletion is tried and so does not tell whether it
  // succeeded.
  if (path == save_path_) t_.line("save delete");
  return FileSystemWrapper::remove_file(path);
}

}  // namespace korvana::headless
