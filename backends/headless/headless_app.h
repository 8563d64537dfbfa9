#pragma once
// Runs the app with no window: the headless services, the app, and the script runner.

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <ostream>

#include "app/app.h"
#include "common/keyboard_focus.h"
#include "common/native/curl_http_client.h"
#include "common/native/system_passwords.h"
#include "dav_xml/expat_multistatus_reader.h"
#include "platform/password_store.h"
#include "headless/headless_services.h"
#include "common/app_options.h"
#include "common/recording_canvas.h"
#include "headless/script.h"
#include "headless/transcript.h"
#include "storage/ini_file.h"

namespace korvana::headless {

// One app on the headless platform, driven command by command. Tests and benchmarks use it
// in-process; `korvana --headless` runs it on a script.
class HeadlessApp {
 public:
  HeadlessApp(const common::Options& options, std::ostream& out);
  // The same with the save file on another file system (tests: a simulated disk).
  HeadlessApp(const common::Options& options, std::ostream& out, platform::FileSystem& fs);
  ~HeadlessApp();

  // Runs one command. Returns a message for a command that cannot run (a `press` of a name the
  // screen does not offer); nothing otherwise.
  std::optional<std::string> execute(const Command& command);
  app::App& app() { return *app_; }
  const common::RecordingCanvas& canvas() const { return canvas_; }
  const OpenOverlays& open_overlays() const { return open_overlays_; }
  const HeadlessDevice& device() const { return device_; }
  const common::KeyboardFocus& focus() const { return focus_; }

 private:
  class Observer;

  rt::Runtime runtime_;
  Transcript transcript_;
  OpenOverlays open_overlays_;
  std::string save_path_;
  common::RecordingCanvas canvas_;
  common::KeyboardFocus focus_;
  HeadlessSound sound_{transcript_};
  HeadlessClock clock_;
  HeadlessDialogs dialogs_{transcript_, open_overlays_};
  HeadlessNotifier notifier_{transcript_};
  HeadlessFacebook facebook_{transcript_, open_overlays_};
  HeadlessAds ads_{transcript_, open_overlays_};
  HeadlessDevice device_;
  HeadlessLog log_{transcript_};
  HeadlessAnnouncer announcer_{transcript_};
  common::SeededRandom random_;
  TranscribedFileSystem fs_;
  HeadlessBrowser browser_;  // keeps its files through fs_
  // Sync talks to real servers, as on the desktop; the password goes where the desktop keeps it.
  common::CurlHttpClient http_;
  std::unique_ptr<platform::PasswordStore> passwords_;
  dav_xml::ExpatMultistatusReader listing_;
  storage::IniFile save_;
  std::unique_ptr<Observer> observer_;
  std::unique_ptr<app::App> app_;
};

// Runs the script to its end. Returns the exit status: 0, or 2 for a malformed line (reported
// on `err` with its line number).
int run_headless(const common::Options& options, std::istream& script, std::ostream& out,
                 std::ostream& err);

}  // namespace korvana::headless
