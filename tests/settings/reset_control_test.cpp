// The reset confirmation when the save file cannot be deleted: the app restarts all the same,
// and what the screens read afterwards is what the disk really holds.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "frame/rooms.h"
#include "headless/headless_services.h"
#include "headless/recording_canvas.h"
#include "headless/transcript.h"
#include "platform/ini_file.h"

namespace korvana::settings {
namespace {

namespace fs = std::filesystem;

class RefusingRemove final : public platform::FileSystemWrapper {
 public:
  using FileSystemWrapper::FileSystemWrapper;
  platform::Status remove_file(const std::string& path) override {
    return {platform::Status::Code::PermissionDenied, "remove " + path};
  }
};

// The app on the headless services, with its save file on a file system that refuses deletion.
class UndeletableSaveFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "korvana-reset-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = (dir_ / "savedata.ini").string();
    std::ofstream(path_) << "[save1]\nProgress = 532\nDay = 3\n";
    save_ = std::make_unique<platform::IniFile>(fs_, path_);
    frame::Services services{canvas_, sound_,    clock_,  dialogs_, notifier_, browser_,
                             facebook_, ads_,    device_, log_,     random_,   *save_};
    app_ = std::make_unique<app::App>(services, frame::Settings{});
    transcript_.attach(app_->runtime());
    clock_.attach(app_->runtime());
    app_->start();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void tap(double x, double y) {
    app_->runtime().queue_tap({x, y});
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app_->runtime().run_frame();
  }
  // The screen controllers alive, leaving out the screenless ads controller.
  std::vector<std::string> screens() const {
    std::vector<std::string> names;
    for (const rt::Controller* c : app_->runtime().live()) {
      if (c->name() != "ad_control") names.emplace_back(c->name());
    }
    return names;
  }
  std::string screen() const { return screens().back(); }

  fs::path dir_;
  std::string path_;
  std::ostringstream out_;
  headless::Transcript transcript_{out_};
  headless::RecordingCanvas canvas_;
  headless::HeadlessSound sound_{transcript_};
  headless::HeadlessClock clock_{0};
  headless::HeadlessDialogs dialogs_{transcript_};
  headless::HeadlessNotifier notifier_{transcript_};
  headless::HeadlessBrowser browser_{transcript_};
  headless::HeadlessFacebook facebook_{transcript_};
  headless::HeadlessAds ads_{transcript_};
  headless::HeadlessDevice device_{transcript_, platform::OsKind::Other};
  headless::HeadlessLog log_{transcript_};
  headless::SeededRandom random_{1};
  RefusingRemove fs_{platform::posix_file_system()};
  std::unique_ptr<platform::IniFile> save_;
  std::unique_ptr<app::App> app_;
};

TEST_F(UndeletableSaveFile, TheResetStillRestartsAndTheStoredCodeIsReadAgain) {
  frames(15);
  tap(320, 780);  // Setting
  ASSERT_EQ(screen(), "setting_control");
  tap(320, 750);  // Reset Everything
  ASSERT_EQ(screen(), "reset_control");
  frames(15);
  tap(320, 750);  // confirm: the deletion fails

  EXPECT_EQ(app_->runtime().room(), frame::room_id(frame::Room::rm_start));
  EXPECT_EQ(screens(), std::vector<std::string>{"start_control"});
  EXPECT_TRUE(fs::exists(path_));

  frames(15);
  tap(320, 780);
  ASSERT_EQ(screen(), "setting_control");
  EXPECT_EQ(app_->context().globals.progress, 532);
}

}  // namespace
}  // namespace korvana::settings
