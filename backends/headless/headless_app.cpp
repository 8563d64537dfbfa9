/*
 * Runs the app without a window, driven by a script, and writes what happens to a transcript.
 * Input commands such as a tap or a key queue an event in the runtime and then run one frame, in
 * which the app handles it. The canvas records each frame, and press() and print_screen() work
 * from the last recording, so they see the screen as the latest frame() left it. run_headless()
 * covers the whole life: build the app, run the script, let a sync finish, stop it, then quit
 * under a deadline.
 */
#include "headless/headless_app.h"

#include <chrono>
#include <thread>

#include <algorithm>
#include <ctime>
#include <string>

#include "common/system/data_folder.h"
#include "common/system/launch_language.h"
#include "common/script/printed_values.h"
#include "common/system/quit_deadline.h"
#include "common/script/script_run.h"
#include "common/system/sync_grace.h"
#include "core/addresses.h"
#include "headless/display_list.h"
#include "headless/script_commands.h"
#include "save/keys.h"
#include "save/storage_health.h"
#include "storage/posix_file_system.h"
#include "text/translate.h"

namespace korvana::headless {

// Writes the runtime's room, controller and restart events as transcript lines. It holds a
// reference, so the transcript must outlive it.
class HeadlessApp::Observer final : public rt::Observer {
 public:
  explicit Observer(common::Transcript& t) : t_(t) {}
  void room_entered(std::string_view room) override { t_.line("room " + std::string(room)); }
  void controller_created(const rt::Controller& c) override {
    t_.line("create " + std::string(c.name()));
  }
  void controller_ended(const rt::Controller& c) override { t_.line("end " + std::string(c.name())); }
  void restarted() override { t_.line("restart"); }

 private:
  common::Transcript& t_;
};

namespace {

// Without a settings file the app gets a default-constructed Addresses.
core::Addresses addresses_from(const common::Options& options) {
  if (!options.settings_file) return {};
  storage::IniFile file(storage::posix_file_system(), *options.settings_file);
  return core::load_addresses(file);
}

}  // namespace

HeadlessApp::HeadlessApp(const common::Options& options, std::ostream& out)
    : HeadlessApp(options, out, storage::posix_file_system()) {}

HeadlessApp::HeadlessApp(const common::Options& options, std::ostream& out, platform::FileSystem& fs)
    : transcript_(out),
      save_path_(options.data_dir + "/" + std::string(save::kFileName)),
      focus_(canvas_, [this](const common::RecordedAction& a) {
        transcript_.line("focus " + common::quoted(a.name));
      }),
      clock_(options.clock.value_or(static_cast<platform::DateTime>(std::time(nullptr)))),
      dialogs_(transcript_, open_overlays_, {options.export_dir.value_or(options.data_dir), options.data_dir}),
      device_(transcript_, options.os, options.reduced_motion, common::launch_language(options.language, "en")),
      random_(options.seed),
      fs_(fs, transcript_, save_path_),
      browser_(transcript_, fs_, options.data_dir, options.export_dir.value_or(options.data_dir)),
      http_([this](std::function<void()> task) { runtime_.post(std::move(task)); }),
      passwords_(common::open_system_passwords(fs, common::config_dir(options))),
      save_(fs_, save_path_),
      observer_(std::make_unique<Observer>(transcript_)) {
  // The services are matched by position, so this order must follow core::Platform. canvas_ stands
  // twice because it fills two of the roles.
  core::Platform services{canvas_, sound_,  clock_,  dialogs_, notifier_, browser_,    facebook_,
                          ads_,    device_, log_,    random_,  save_,     canvas_,     announcer_,
                          http_,   *passwords_, speech_};
  app_ = std::make_unique<app::App>(runtime_, services, addresses_from(options), listing_);
  // The transcript, clock, observer and listeners are connected before check_data_folder() and
  // start(), so that events from those two calls already reach the transcript.
  transcript_.attach(app_->runtime());
  clock_.attach(app_->runtime());
  app_->runtime().set_observer(observer_.get());
  app_->storage().on_change([this](const save::StorageHealth& health) {
    transcript_.line(health.failing() ? "storage-warning " + common::quoted(health.reason())
                                      : std::string("storage-ok"));
  });
  app_->runtime().set_key_handler([this](rt::Key k) { return focus_.key(k); });
  app_->sync().set_listener([this](const sync::Synchronizer::Event& e) {
    using Kind = sync::Synchronizer::Event::Kind;
    if (e.kind == Kind::Started) transcript_.line("sync start");
    // The summary is read only for a Done event, as the reason is only for a Failed one.
    if (e.kind == Kind::Done) {
      transcript_.line("sync done received=" + std::to_string(e.summary->received) +
                       " sent=" + std::to_string(e.summary->sent));
    }
    if (e.kind == Kind::Failed) transcript_.line("sync failed " + common::quoted(e.reason));
  });
  common::check_data_folder(options.data_dir, save_, app_->storage());
  app_->start();
}

// The exchanges stop before the app they answer goes.
HeadlessApp::~HeadlessApp() { http_.stop(); }

namespace {

// Lists the names on offer so that a script's author can correct the line, for example: no action
// "Go" on this screen; it offers "Start", "Back".
std::string unknown_action(std::string_view name, const std::vector<common::RecordedAction>& offered) {
  std::string message = "no action " + common::quoted(name) + " on this screen; it offers";
  if (offered.empty()) return message + " none";
  for (std::size_t i = 0; i < offered.size(); ++i) {
    message += (i == 0 ? " " : ", ") + common::quoted(offered[i].name);
  }
  return message;
}

}  // namespace

void HeadlessApp::frame() {
  canvas_.begin_frame();
  app_->run_frame();
  canvas_.end_frame();
}

common::LineProblem HeadlessApp::run_line(const common::ScriptLine& line) {
  return common::run_command(script_commands(), line, *this);
}

// A line that splits into no command counts as done: an empty LineProblem means success.
common::LineProblem HeadlessApp::run_line(std::string_view line) {
  const std::optional<common::ScriptLine> split = common::split_script_line(line);
  return split ? run_line(*split) : std::nullopt;
}

void HeadlessApp::frames(long long count) {
  for (long long i = 0; i < count; ++i) frame();
}

// The tap closes an open message box and still goes to the app as a tap at that point.
void HeadlessApp::tap(double x, double y) {
  open_overlays_.close(common::OpenOverlay::Kind::MessageBox);
  runtime_.queue_tap({x, y});
  frame();
}

void HeadlessApp::scroll(double dy) {
  runtime_.queue_scroll(dy);
  frame();
}

void HeadlessApp::key(rt::Key key) {
  runtime_.queue_key(key);
  frame();
}

// Without an id the answer goes to the dialog opened last. The id is fixed and the overlay closed
// before the frame runs, because the app may open another dialog in that frame, which must stay
// open.
void HeadlessApp::answer_dialog(bool confirmed, double value, std::optional<int> id) {
  const int answered = id.value_or(dialogs_.last_opened());
  open_overlays_.close_dialog(answered);
  runtime_.queue_dialog_result({answered, confirmed, value});
  frame();
}

// Tries an open form first, then a yes-or-no question. Both error returns come before anything is
// closed or queued, so a wrong button name leaves the question open and runs no frame.
common::LineProblem HeadlessApp::choose(std::string_view button, std::optional<int> id) {
  const int answered = id.value_or(dialogs_.last_opened());
  // An empty result means that the form did not take the button; a held false is a real answer,
  // the form being cancelled.
  if (std::optional<bool> confirmed = dialogs_.choose_on_form(answered, button)) {
    runtime_.queue_dialog_result({answered, *confirmed, 0});
    frame();
    return std::nullopt;
  }
  const common::OpenOverlay* question = open_overlays_.question(answered);
  if (!question) return "no question is open";
  // A button is named by its words as shown or in English.
  const bool confirmed = text::says(question->confirm, button);
  if (!confirmed && !text::says(question->cancel, button)) {
    return "the question's buttons are " + question->cancel + " and " + question->confirm;
  }
  open_overlays_.close_dialog(answered);
  runtime_.queue_dialog_result({answered, confirmed, 0});
  frame();
  return std::nullopt;
}

// No path means that the picker was cancelled: the list still closes and the app gets an
// unconfirmed result.
void HeadlessApp::pick(std::optional<std::string> path) {
  const int id = dialogs_.last_opened();
  if (path) {
    // A file the backup list shows is picked by its name, as a desktop user picks its row.
    std::string file = *path;
    // With a backup "a.ini" listed in folder "/data", picking "a.ini" yields "/data/a.ini". A path
    // that matches no listed name is passed on unchanged, and if two backups share a name the last
    // one listed wins.
    for (const common::OpenOverlay& o : open_overlays_.open()) {
      for (const common::OpenOverlay::Backup& b : o.backups) {
        if (b.name == *path) file = b.folder + "/" + b.name;
      }
    }
    // Handed over before the result is queued, so that the file is in place when the app handles
    // the answer in the frame below.
    dialogs_.pick(id, *path, std::move(file));
  }
  open_overlays_.close(common::OpenOverlay::Kind::BackupList);
  runtime_.queue_dialog_result({id, path.has_value(), 0});
  frame();
}

// Finds the first action whose shown or English name matches and taps its centre: an area from
// x0=10 to x1=110 is tapped at x=60. The state is not tested, so a locked action is tapped too, as
// a user could do.
common::LineProblem HeadlessApp::press(std::string_view name) {
  const auto& offered = canvas_.last_actions();
  auto it = std::find_if(offered.begin(), offered.end(),
                         [&](const common::RecordedAction& a) {
                           return a.name == name || a.english == name;
                         });
  if (it == offered.end()) return unknown_action(name, offered);
  tap(it->area.centre_x(), it->area.centre_y());
  return std::nullopt;
}

// Only stores the value in the form opened last. No frame runs, so the app can first react when a
// later command runs one.
common::LineProblem HeadlessApp::fill(std::string_view label, std::string value) {
  if (!dialogs_.fill(dialogs_.last_opened(), label, std::move(value))) {
    return "no open form has a field " + common::quoted(label);
  }
  return std::nullopt;
}

// Frames keep running while the sync does, because its HTTP completions are posted to the runtime
// and need frames to be handled.
void HeadlessApp::finish_sync() {
  common::give_sync_time([this] { return app_->sync().running(); }, [this] { frame(); });
}

void HeadlessApp::wait_for_sync() {
  // A steady clock keeps the limit unaffected by changes to the system time. Reaching it ends the
  // wait without a message.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kSyncWaitSeconds);
  // The frame comes before the test, so a sync that the script has just asked for can start before
  // running() is first read. The short sleep leaves the processor to the transfers.
  do {
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (app_->sync().running() && std::chrono::steady_clock::now() < until);
}

// Prints the draw calls first, in recorded order, then the actions.
void HeadlessApp::print_screen() {
  for (const common::DrawCall& call : canvas_.last_frame()) transcript_.line(describe(call));
  for (const common::RecordedAction& a : canvas_.last_actions()) transcript_.line(describe(a));
}

// Reads the file through the file system and not through save_, so it shows what was written, not
// values still held in memory.
void HeadlessApp::print_save() {
  std::string contents;
  if (!fs_.read_file(save_path_, contents).is_ok()) {
    transcript_.line("save missing");
    return;
  }
  std::size_t start = 0;
  // Splits at line feeds and drops one carriage return before each: "a\r\n\r\nb" gives "a", an
  // empty line and "b". A final line feed adds no empty line, since start then equals the size; a
  // last line without one is still printed.
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    std::string_view line(contents.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    transcript_.line("save " + common::quoted(line));
    start = end + 1;
  }
}

int run_headless(const common::Options& options, std::istream& script, std::ostream& out,
                 std::ostream& err) {
  return run_headless(options, script, out, err, storage::posix_file_system());
}

// The script's status is kept and returned after the shutdown, so the app quits in the same order
// whether or not a script line failed.
int run_headless(const common::Options& options, std::istream& script, std::ostream& out,
                 std::ostream& err, platform::FileSystem& fs) {
  HeadlessApp app(options, out, fs);
  const int status = common::run_script(
      script, out, err, [&app](const common::ScriptLine& line) { return app.run_line(line); });
  // As on the desktop, a sync under way gets its time to finish, then is abandoned before the
  // quit's deadline for the storage starts, so that its second is the storage's alone.
  app.finish_sync();
  app.stop_sync();
  common::arm_quit_deadline();
  app.app().quitting();
  return status;
}

}  // namespace korvana::headless
