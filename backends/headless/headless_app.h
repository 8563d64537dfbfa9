#pragma once
// Runs the app with no window: the headless services, the app, and the script runner.

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <ostream>

#include "app/app.h"
#include "common/native/curl_http_client.h"
#include "common/native/system_passwords.h"
#include "dav_xml/expat_multistatus_reader.h"
#include "platform/password_store.h"
#include "common/system/run_options.h"
#include "common/canvas/keyboard_focus.h"
#include "common/script/open_overlays.h"
#include "common/canvas/recording_canvas.h"
#include "common/script/scripted_app.h"
#include "common/script/transcript.h"
#include "headless/headless_services.h"
#include "storage/ini_file.h"

namespace korvana::headless {

// One app on the headless platform, driven line by line (headless/script_commands.cpp) or, by
// tests and benchmarks in-process, through the calls below, which are what the lines do.
class HeadlessApp final : public common::ScriptedApp {
 public:
  HeadlessApp(const common::Options& options, std::ostream& out);
  // The same with the save file on another file system (tests: a simulated disk).
  HeadlessApp(const common::Options& options, std::ostream& out, platform::FileSystem& fs);
  ~HeadlessApp() override;

  // One line of the script language; a problem for a malformed line or one that cannot run (a
  // `press` of a name the screen does not offer).
  common::LineProblem run_line(const common::ScriptLine& line) override;
  common::LineProblem run_line(std::string_view line);

  // What the script lines do (docs/headless.md). Each call that delivers something runs the
  // frame it is delivered in.
  void frames(long long count);
  void tap(double x, double y);
  void scroll(double dy);
  void key(rt::Key key);
  // Answers number dialog `id` (nothing: the one opened last).
  void answer_dialog(bool confirmed, double value, std::optional<int> id);
  // Answers question or form `id` (nothing: the one opened last) with one of its two buttons.
  common::LineProblem choose(std::string_view button, std::optional<int> id);
  // Answers the last file picker with a path, or the name of a file its backup list shows
  // (nothing: the user picked none).
  void pick(std::optional<std::string> path);
  // A tap at the centre of the last drawn frame's action of this name.
  common::LineProblem press(std::string_view name);
  // Types `value` into the field labelled `label` of the form opened last.
  common::LineProblem fill(std::string_view label, std::string value);
  // Runs frames until no sync is under way, for at most kSyncWaitSeconds of real time: a sync
  // waits for a real server.
  void wait_for_sync();
  static constexpr int kSyncWaitSeconds = 40;
  // Abandons the sync under way, at once: the app is quitting.
  // The end of the script: a sync under way gets up to common::kSyncGrace of real time to
  // finish, its frames run as the script's next ones would.
  void finish_sync();
  void stop_sync() { http_.stop(); }
  void set_clock(platform::DateTime time) { clock_.set(time); }
  void set_facebook_status(std::string_view status) { facebook_.set_status(status); }
  void set_ads_status(std::string status) { ads_.set_status(std::move(status)); }
  void print_screen();
  void print_save();

  app::App& app() { return *app_; }
  const common::RecordingCanvas& canvas() const override { return canvas_; }
  const common::OpenOverlays& open_overlays() const override { return open_overlays_; }
  const HeadlessDialogs& dialogs() const { return dialogs_; }
  const common::KeyboardFocus& focus() const override { return focus_; }
  platform::ThemeChoice theme() const override { return device_.theme(); }
  common::Transcript& transcript() override { return transcript_; }

 private:
  class Observer;
  void frame();

  rt::Runtime runtime_;
  common::Transcript transcript_;
  common::OpenOverlays open_overlays_;
  std::string save_path_;
  common::RecordingCanvas canvas_;
  common::KeyboardFocus focus_;
  HeadlessSound sound_{transcript_};
  HeadlessSpeech speech_{transcript_};
  HeadlessClock clock_;
  HeadlessDialogs dialogs_;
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

// Runs the script to its end, then quits: what a failed write left owed to the save file is
// tried once more, for at most common::kQuitLimit. Returns the exit status: 0, or 2 for a
// malformed line (reported on `err` with its line number).
int run_headless(const common::Options& options, std::istream& script, std::ostream& out,
                 std::ostream& err);
// The same with the save file on another file system (tests: a simulated disk).
int run_headless(const common::Options& options, std::istream& script, std::ostream& out,
                 std::ostream& err, platform::FileSystem& fs);

}  // namespace korvana::headless
