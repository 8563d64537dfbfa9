#pragma once
// The headless platform: every service prints what it is asked to do to the transcript and
// answers from the script.

#include <map>
#include <string>
#include <vector>

#include "common/script/open_overlays.h"
#include "common/script/transcript.h"
#include "platform/actions.h"
#include "platform/ads_service.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/facebook_client.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/notifier.h"
#include "common/script/seeded_random.h"
#include "platform/sound.h"
#include "platform/speech.h"

namespace korvana::rt {
class Runtime;
}

namespace korvana::headless {

class HeadlessSound final : public platform::Sound {
 public:
  explicit HeadlessSound(common::Transcript& t) : t_(t) {}
  void play(std::string_view name) override;

 private:
  common::Transcript& t_;
};

// Every voice answers; each cue is a `speak "TEXT"` line.
class HeadlessSpeech final : public platform::Speech {
 public:
  explicit HeadlessSpeech(common::Transcript& t) : t_(t) {}
  bool available(std::string_view) override { return true; }
  void speak(std::string_view text, std::string_view) override;

 private:
  common::Transcript& t_;
};

// The local clock: set by --clock or the script's `clock` line, then 1/30 s per frame.
class HeadlessClock final : public platform::Clock {
 public:
  explicit HeadlessClock(platform::DateTime start) : base_(start) {}
  // Frames are counted from the runtime's frame counter once attached.
  void attach(const rt::Runtime& runtime);
  platform::DateTime now() const override;
  void set(platform::DateTime t);

 private:
  long long frame() const;
  const rt::Runtime* runtime_ = nullptr;
  platform::DateTime base_;
  long long base_frame_ = 0;
};

class HeadlessDialogs final : public platform::Dialogs {
 public:
  // A pick request lists the backups found in `backup_folders`, as the desktop does.
  HeadlessDialogs(common::Transcript& t, common::OpenOverlays& open, std::vector<std::string> backup_folders)
      : t_(t), open_(open), backup_folders_(std::move(backup_folders)) {}
  int open_number_dialog(std::string_view prompt, double default_value) override;
  void show_message(std::string_view text) override;
  int ask(std::string_view question, std::string_view cancel, std::string_view confirm) override;
  int pick_file() override;
  std::optional<PickedFile> picked_file(int id) const override;
  // The id of the dialog opened last; 0 before any.
  int last_opened() const { return last_id_; }
  // The script's answer to pick request `id`: the file `name` at `path`.
  void pick(int id, std::string name, std::string path);
  int open_form(std::string_view title, std::string_view note, std::vector<FormField> fields,
                std::string_view cancel, std::string_view confirm) override;
  std::optional<std::vector<std::string>> take_form_values(int id) override;
  // The script types `value` into the field labelled `label` of open form `id`; false when no
  // open form of that id has such a field.
  bool fill(int id, std::string_view label, std::string value);
  // The script chooses `button` on open form `id`: true with whether it confirms; nothing when
  // no open form of that id has such a button. The form is then closed.
  std::optional<bool> choose_on_form(int id, std::string_view button);

  // A form the script has not answered, as the app opened it.
  struct OpenForm {
    std::string title, note;
    std::vector<FormField> fields;
    std::string cancel, confirm;
  };
  // The forms the script has not answered, by id.
  const std::map<int, OpenForm>& open_forms() const { return forms_; }

 private:
  common::Transcript& t_;
  common::OpenOverlays& open_;
  std::vector<std::string> backup_folders_;
  int last_id_ = 0;
  std::map<int, PickedFile> picked_;
  std::map<int, OpenForm> forms_;
  std::map<int, std::vector<std::string>> confirmed_forms_;
};

class HeadlessNotifier final : public platform::Notifier {
 public:
  explicit HeadlessNotifier(common::Transcript& t) : t_(t) {}
  void schedule(platform::DateTime at, std::string_view title, std::string_view message,
                std::string_view data) override;
  void arm_alarm(platform::DateTime at, std::string_view title, std::string_view message) override;
  void cancel_alarm() override;
  void cancel_all() override;

 private:
  common::Transcript& t_;
};

// Files to open are kept in the data folder, as on the desktop; an export's files in the export
// folder (--export-dir), else in the data folder too.
class HeadlessBrowser final : public platform::Browser {
 public:
  HeadlessBrowser(common::Transcript& t, platform::FileSystem& fs, std::string data_dir, std::string export_dir)
      : t_(t), fs_(fs), data_dir_(std::move(data_dir)), export_dir_(std::move(export_dir)) {}
  void open_url(std::string_view url) override;
  platform::Status open_file(std::string_view name, std::string_view contents) override;
  platform::Status save_files(const std::vector<UserFile>& files, std::vector<std::string>& kept) override;

 private:
  common::Transcript& t_;
  platform::FileSystem& fs_;
  std::string data_dir_;
  std::string export_dir_;
};

// Signed-in status from the script's `facebook` lines; Idle before any.
class HeadlessFacebook final : public platform::FacebookClient {
 public:
  HeadlessFacebook(common::Transcript& t, common::OpenOverlays& open) : t_(t), open_(open) {}
  void init() override;
  platform::SignIn status() override { return status_; }
  void login(const std::vector<std::string>& permissions) override;
  void graph(std::string_view path, std::string_view method,
             const platform::GraphFields& fields) override;
  // The script's answer, also closing the sign-in prompt: "AUTHORISED", "IDLE", "FAILED" and
  // "DENIED", matched exactly; any other text is a sign-in still under way.
  void set_status(std::string_view text);

 private:
  common::Transcript& t_;
  common::OpenOverlays& open_;
  platform::SignIn status_{platform::SignInStatus::Idle, "IDLE"};
};

// Interstitial status from the script's `ads` lines; Loading before any.
class HeadlessAds final : public platform::AdsService {
 public:
  HeadlessAds(common::Transcript& t, common::OpenOverlays& open) : t_(t), open_(open) {}
  void init(const platform::AdUnits& units) override;
  void add_banner() override;
  void load_interstitial() override;
  std::string interstitial_status() override { return status_; }
  void show_interstitial() override;
  // The script's answer: it also closes the interstitial.
  void set_status(std::string s);

 private:
  common::Transcript& t_;
  common::OpenOverlays& open_;
  std::string status_ = "Loading";
};

class HeadlessDevice final : public platform::Device {
 public:
  HeadlessDevice(common::Transcript& t, platform::OsKind os, bool reduced_motion, std::string language)
      : t_(t), os_(os), reduced_motion_(reduced_motion), default_language_(std::move(language)) {}
  platform::OsKind os() const override { return os_; }
  void power_saving_off() override;
  bool reduced_motion() const override { return reduced_motion_; }
  // Kept for a renderer that draws the frames (scripts with screenshots); nothing is printed.
  void use_theme(platform::ThemeChoice choice) override { theme_ = choice; }
  platform::ThemeChoice theme() const { return theme_; }
  std::string_view default_language() const override { return default_language_; }
  // Nothing is printed: the texts of the screen say which language is in force.
  void use_language(std::string_view) override {}
  void keep_screen_on(bool on) override;

 private:
  common::Transcript& t_;
  platform::OsKind os_;
  bool reduced_motion_;
  platform::ThemeChoice theme_ = platform::ThemeChoice::System;
  std::string default_language_;
};

class HeadlessLog final : public platform::Log {
 public:
  explicit HeadlessLog(common::Transcript& t) : t_(t) {}
  void line(std::string_view text) override;

 private:
  common::Transcript& t_;
};

class HeadlessAnnouncer final : public platform::Announcer {
 public:
  explicit HeadlessAnnouncer(common::Transcript& t) : t_(t) {}
  void announce(std::string_view text) override;

 private:
  common::Transcript& t_;
};

// The real file system, with the deletion of the save file shown in the transcript.
class TranscribedFileSystem final : public platform::FileSystemWrapper {
 public:
  TranscribedFileSystem(platform::FileSystem& target, common::Transcript& t, std::string save_path)
      : FileSystemWrapper(target), t_(t), save_path_(std::move(save_path)) {}
  platform::Status remove_file(const std::string& path) override;

 private:
  common::Transcript& t_;
  std::string save_path_;
};

}  // namespace korvana::headless
