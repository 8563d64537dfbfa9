#include "headless/headless_app.h"

#include <chrono>
#include <thread>
#include "headless/display_list.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "common/launch_language.h"
#include "common/printed_values.h"
#include "core/addresses.h"
#include "save/keys.h"
#include "save/storage_health.h"
#include "storage/posix_file_system.h"
#include "text/translate.h"

namespace korvana::headless {

class HeadlessApp::Observer final : public rt::Observer {
 public:
  explicit Observer(Transcript& t) : t_(t) {}
  void room_entered(std::string_view room) override { t_.line("room " + std::string(room)); }
  void controller_created(const rt::Controller& c) override {
    t_.line("create " + std::string(c.name()));
  }
  void controller_ended(const rt::Controller& c) override { t_.line("end " + std::string(c.name())); }
  void restarted() override { t_.line("restart"); }

 private:
  Transcript& t_;
};

namespace {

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
      device_(transcript_, options.os, options.reduced_motion, common::launch_language(options.language, "en")),
      random_(options.seed),
      fs_(fs, transcript_, save_path_),
      browser_(transcript_, fs_, options.data_dir, options.export_dir.value_or(options.data_dir)),
      http_([this](std::function<void()> task) { runtime_.post(std::move(task)); }),
      passwords_(common::open_system_passwords(common::config_dir(options))),
      save_(fs_, save_path_),
      observer_(std::make_unique<Observer>(transcript_)) {
  core::Platform services{canvas_, sound_,  clock_,  dialogs_, notifier_, browser_,    facebook_,
                          ads_,    device_, log_,    random_,  save_,     canvas_,     announcer_,
                          http_,   *passwords_};
  app_ = std::make_unique<app::App>(runtime_, services, addresses_from(options), listing_);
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
    if (e.kind == Kind::Done) {
      transcript_.line("sync done received=" + std::to_string(e.summary->received) +
                       " sent=" + std::to_string(e.summary->sent));
    }
    if (e.kind == Kind::Failed) transcript_.line("sync failed " + common::quoted(e.reason));
  });
  app_->start();
}

// The exchanges stop before the app they answer goes.
HeadlessApp::~HeadlessApp() { http_.stop(); }

namespace {

std::string unknown_action(std::string_view name, const std::vector<common::RecordedAction>& offered) {
  std::string message = "no action " + common::quoted(name) + " on this screen; it offers";
  if (offered.empty()) return message + " none";
  for (std::size_t i = 0; i < offered.size(); ++i) {
    message += (i == 0 ? " " : ", ") + common::quoted(offered[i].name);
  }
  return message;
}

}  // namespace

std::optional<std::string> HeadlessApp::execute(const Command& command) {
  rt::Runtime& rt = app_->runtime();
  auto frame = [&] {
    canvas_.begin_frame();
    app_->run_frame();
    canvas_.end_frame();
  };
  std::optional<std::string> problem;
  std::visit(
      [&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, RunFrames>) {
          for (long long i = 0; i < c.count; ++i) frame();
        } else if constexpr (std::is_same_v<T, Tap>) {
          open_overlays_.close(OpenOverlay::Kind::MessageBox);
          rt.queue_tap({c.x, c.y});
          frame();
        } else if constexpr (std::is_same_v<T, Scroll>) {
          rt.queue_scroll(c.dy);
          frame();
        } else if constexpr (std::is_same_v<T, DialogAnswer>) {
          const int id = c.id.value_or(dialogs_.last_opened());
          open_overlays_.close_dialog(id);
          rt.queue_dialog_result({id, c.confirmed, c.value});
          frame();
        } else if constexpr (std::is_same_v<T, DialogChoice>) {
          const int id = c.id.value_or(dialogs_.last_opened());
          if (std::optional<bool> confirmed = dialogs_.choose_on_form(id, c.button)) {
            rt.queue_dialog_result({id, *confirmed, 0});
            frame();
            return;
          }
          const OpenOverlay* question = open_overlays_.question(id);
          if (!question) {
            problem = "no question is open";
            return;
          }
          // A button is named by its words as shown or in English.
          const std::string_view shown = text::tr(c.button);
          auto names = [&](const std::string& words) { return c.button == words || shown == words; };
          if (!names(question->cancel) && !names(question->confirm)) {
            problem = "the question's buttons are " + question->cancel + " and " + question->confirm;
            return;
          }
          const bool confirmed = names(question->confirm);
          open_overlays_.close_dialog(id);
          rt.queue_dialog_result({id, confirmed, 0});
          frame();
        } else if constexpr (std::is_same_v<T, PickFile>) {
          const int id = dialogs_.last_opened();
          if (c.path) dialogs_.pick(id, *c.path);
          rt.queue_dialog_result({id, c.path.has_value(), 0});
          frame();
        } else if constexpr (std::is_same_v<T, SetClock>) {
          clock_.set(c.time);
        } else if constexpr (std::is_same_v<T, SetFacebookStatus>) {
          facebook_.set_status(c.status);
        } else if constexpr (std::is_same_v<T, SetAdsStatus>) {
          ads_.set_status(c.status);
        } else if constexpr (std::is_same_v<T, Press>) {
          const auto& offered = canvas_.last_actions();
          auto it = std::find_if(offered.begin(), offered.end(),
                                 [&](const common::RecordedAction& a) { return a.name == c.name || a.english == c.name; });
          if (it == offered.end()) {
            problem = unknown_action(c.name, offered);
            return;
          }
          rt.queue_tap({it->area.centre_x(), it->area.centre_y()});
          frame();
        } else if constexpr (std::is_same_v<T, PressKey>) {
          rt.queue_key(c.key);
          frame();
        } else if constexpr (std::is_same_v<T, FillField>) {
          if (!dialogs_.fill(dialogs_.last_opened(), c.label, c.value)) {
            problem = "no open form has a field " + common::quoted(c.label);
          }
        } else if constexpr (std::is_same_v<T, WaitForSync>) {
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kSyncWaitSeconds);
          do {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          } while (app_->sync().running() && std::chrono::steady_clock::now() < until);
        } else if constexpr (std::is_same_v<T, PrintScreen>) {
          for (const common::DrawCall& call : canvas_.last_frame()) transcript_.line(describe(call));
          for (const common::RecordedAction& a : canvas_.last_actions()) transcript_.line(describe(a));
        } else if constexpr (std::is_same_v<T, PrintSave>) {
          std::string contents;
          if (!fs_.read_file(save_path_, contents).is_ok()) {
            transcript_.line("save missing");
            return;
          }
          std::size_t start = 0;
          while (start < contents.size()) {
            std::size_t end = contents.find('\n', start);
            if (end == std::string::npos) end = contents.size();
            std::string_view line(contents.data() + start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            transcript_.line("save " + common::quoted(line));
            start = end + 1;
          }
        }
      },
      command);
  return problem;
}

int run_headless(const common::Options& options, std::istream& script, std::ostream& out,
                 std::ostream& err) {
  HeadlessApp app(options, out);
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    ParsedLine parsed = parse_script_line(line);
    if (!parsed.error.empty()) {
      out.flush();
      err << "script line " << number << ": " << parsed.error << ": " << line << '\n';
      return 2;
    }
    if (!parsed.command) continue;
    if (auto problem = app.execute(*parsed.command)) {
      out.flush();
      err << "script line " << number << ": " << *problem << ": " << line << '\n';
      return 2;
    }
    out.flush();  // a program driving the app line by line sees each line's events at once
  }
  return 0;
}

}  // namespace korvana::headless
