// A folder whose server accepts connections and then never answers, through the real program:
// the device was linked while Apache served the folder, then a silent listener took Apache's
// port. The app's frames go on while its sync hangs and a quit waits for it no longer than its
// 2 s of grace, headless and in the desktop window under Xvfb; `korvana --sync` gives up when the
// exchange's 30 s are over, with exit 2 and the save file as it was. A server that answers
// within the grace gets the day a quit left under way.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "sync/dav_server.h"
#include "sync/sync_device_program.h"

namespace korvana {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;
using testing::DavProgram;
using testing::DavServer;
using testing::ProgramDevice;
using testing::ProgramRun;
using testing::SilentServer;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The frame number of the transcript's last line.
long last_frame(const std::string& transcript) {
  const std::size_t end = transcript.find_last_not_of('\n');
  if (end == std::string::npos) return -1;
  const std::size_t start = transcript.rfind('\n', end);
  return std::stol(transcript.substr(start == std::string::npos ? 0 : start + 1));
}

void feed_line(int feed, const std::string& line) {
  const std::string text = line + "\n";
  ASSERT_EQ(::write(feed, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// A device linked to a folder whose server now hangs.
class HangingFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ::signal(SIGPIPE, SIG_IGN);  // a program that ended early makes a write fail, not this test
    phone.add_days({{"20/12/2026", 10}, {"21/12/2026", 12}});
    std::optional<DavServer> apache(std::in_place, DavProgram::Apache);
    ASSERT_TRUE(apache->up()) << apache->log();
    const ProgramRun linked = phone.link(apache->url());
    ASSERT_EQ(linked.status, 0) << linked.err;
    const int port = apache->port();
    apache.reset();
    silent.emplace(port);
    ASSERT_EQ(silent->port(), port);
    before = phone.save_bytes();
  }

  ProgramDevice phone{"phone"};
  std::optional<SilentServer> silent;
  std::string before;
};

TEST_F(HangingFolder, TheAppsFramesGoOnWhileItsSyncHangsAndTheQuitWaitsOnlyItsGrace) {
  int feed = -1;
  const pid_t app = phone.start_fed({"--headless", "--data-dir", phone.data()}, feed);
  ASSERT_GT(app, 0);
  // The start's sync is under way; the user goes to the sync screen meanwhile.
  for (const char* line : {"frames 20", "press Setting", "frames 16", "press Sync", "frames 16", "screen"}) {
    feed_line(feed, line);
  }
  // Three seconds of real time, a few frames every 0.1 s, each batch run as it comes.
  long frames_seen = -1;
  for (int i = 0; i < 30; ++i) {
    feed_line(feed, "frames 3");
    std::this_thread::sleep_for(100ms);
    if (i == 15) frames_seen = last_frame(phone.output_so_far(app));
  }
  feed_line(feed, "screen");
  std::this_thread::sleep_for(200ms);
  const std::string so_far = phone.output_so_far(app);
  EXPECT_GE(silent->connections(), 1) << "the sync never reached the server";
  EXPECT_FALSE(has(so_far, "sync done") || has(so_far, "sync failed")) << so_far;
  EXPECT_GT(last_frame(so_far), frames_seen) << so_far;  // frames ran while the sync waited
  EXPECT_GE(last_frame(so_far), 20 + 1 + 16 + 1 + 16 + 30 * 3) << so_far;

  ::close(feed);  // the end of the script: the app quits
  const auto quit = Steady::now();
  const ProgramRun run = phone.wait(app);
  const auto took = Steady::now() - quit;
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The sync's 2 s of grace, then the sync is abandoned.
  EXPECT_GE(took, 1900ms) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  EXPECT_LT(took, 3s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  EXPECT_TRUE(has(run.out, "sync start")) << run.out;
  EXPECT_TRUE(has(run.out, "\"Syncing\u2026\"")) << run.out;  // the sync screen says so
  EXPECT_FALSE(has(run.out, "sync done") || has(run.out, "sync failed")) << run.out;
  EXPECT_EQ(phone.save_bytes(), before);
}

TEST_F(HangingFolder, TheWindowKeepsDrawingWhileItsSyncHangsAndQuitsAfterItsGrace) {
  for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/xwd"}) {
    if (::access(tool, X_OK) != 0) GTEST_SKIP() << tool << " is missing (scripts/deps/test.txt)";
  }
  const ProgramRun run =
      phone.wait(phone.start_program({KORVANA_WITH_XVFB, KORVANA_WINDOW_WHILE_SYNC_HANGS, KORVANA_BINARY, phone.data()}, ""));
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_GE(silent->connections(), 1) << "the window's sync at start never reached the server";
  EXPECT_EQ(phone.save_bytes(), before);
}

TEST_F(HangingFolder, TheCommandLineGivesUpAfterTheExchangesThirtySecondsAndChangesNothing) {
  const auto started = Steady::now();
  const ProgramRun run = phone.sync();
  const auto took = Steady::now() - started;
  EXPECT_EQ(run.status, 2) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "korvana: cannot sync: The server did not answer in time (127.0.0.1).\n");
  EXPECT_GE(took, 29s);
  EXPECT_LT(took, 40s);
  EXPECT_EQ(phone.save_bytes(), before);
}

// A server that answers each request 0.3 s late: the sync that a headless script's end leaves
// under way completes within the quit's grace, and the day it carries reaches the folder.
TEST(SlowFolder, TheQuitWaitsForASyncThatFinishesWithinItsGrace) {
  DavServer server(DavProgram::SabreDav);
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone");
  phone.add_days({{"20/12/2026", 10}});
  ASSERT_EQ(phone.link(server.url()).status, 0) << server.log();
  phone.add_days({{"21/12/2026", 12}});
  server.delay_answers(300);

  const auto started = Steady::now();
  const ProgramRun run = phone.run({"--headless", "--data-dir", phone.data()}, "frames 1\n");
  const auto took = Steady::now() - started;
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(has(run.out, "sync done")) << run.out;
  EXPECT_LT(took, 3s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
  server.delay_answers(0);
  std::string files;
  for (const auto& e : std::filesystem::directory_iterator(server.folder() + "/Korvana")) {
    files += testing::read_all(e.path().string());
  }
  EXPECT_TRUE(has(files, "21/12/2026")) << files;
}

}  // namespace
}  // namespace korvana
