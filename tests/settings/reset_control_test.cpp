// The reset confirmation when the save file cannot be deleted: the app restarts all the same,
// and what the screens read afterwards is what the disk really holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/rooms.h"
#include "headless/headless_app.h"
#include "storage/posix_file_system.h"
#include "support/temp_dir.h"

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
class UndeletableSaveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (dir_ / "savedata.ini").string();
    std::ofstream(path_) << "[save1]\nProgress = 532\nDay = 3\n";
    common::Options options;
    options.data_dir = dir_.string();
    options.clock = 0;
    headless_ = std::make_unique<headless::HeadlessApp>(options, out_, fs_);
  }

  void tap(double x, double y) { headless_->tap(x, y); }
  void frames(int n) { headless_->frames(n); }
  app::App& app() { return headless_->app(); }
  // The screen controllers alive, leaving out the screenless ads controller.
  std::vector<std::string> screens() {
    std::vector<std::string> names;
    for (const rt::Controller* c : app().runtime().live()) {
      if (c->name() != "ad_control") names.emplace_back(c->name());
    }
    return names;
  }
  std::string screen() { return screens().back(); }

  korvana::testing::TempDir temp_;
  fs::path dir_ = temp_.path();
  std::string path_;
  std::ostringstream out_;
  RefusingRemove fs_{storage::posix_file_system()};
  std::unique_ptr<headless::HeadlessApp> headless_;
};

TEST_F(UndeletableSaveFile, TheResetStillRestartsAndTheStoredCodeIsReadAgain) {
  frames(15);
  tap(320, 780);  // Setting
  ASSERT_EQ(screen(), "setting_control");
  tap(320, 750);  // Reset Everything
  ASSERT_EQ(screen(), "reset_control");
  frames(15);
  tap(320, 750);  // confirm: the deletion fails

  EXPECT_EQ(app().runtime().room(), core::room_id(core::Room::MainMenu));
  EXPECT_EQ(screens(), std::vector<std::string>{"start_control"});
  EXPECT_TRUE(fs::exists(path_));

  frames(15);
  tap(320, 780);
  ASSERT_EQ(screen(), "setting_control");
  EXPECT_EQ(app().context().globals.progress.number(), 532);
}

}  // namespace
}  // namespace korvana::settings
