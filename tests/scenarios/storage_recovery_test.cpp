// The real `korvana --headless` with a data folder whose path is blocked by a plain file: the
// script is fed line by line, and the blocker is removed while the app runs, so writes fail and
// then succeed. Checks the transcript's storage-warning from the first frame and storage-ok, the
// strip naming the folder, the retry 10 seconds (300 frames) after the failure, and that nothing
// made meanwhile was lost.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The app running on a script that the test writes as it goes.
class LiveApp {
 public:
  LiveApp(const std::string& data_dir, const fs::path& transcript) : transcript_(transcript) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string args[] = {KORVANA_BINARY, "--headless", "--data-dir", data_dir,
                          "--clock", "2025-02-01T10:00:00"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                    args[4].data(), args[5].data(), nullptr};
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    script_ = fds[1];
  }
  void send(const std::string& lines) {
    ASSERT_EQ(::write(script_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }
  // Waits until the transcript has a line containing `text`.
  bool wait_for(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (read_all(transcript_).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  int finish() {
    ::close(script_);
    int status = -1;
    if (pid_ > 0) ::waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  fs::path transcript_;
  pid_t pid_ = -1;
  int script_ = -1;
};

TEST(StorageRecovery, AFolderThatRefusesWritesAndThenAcceptsThem) {
  const fs::path dir = fs::temp_directory_path() / ("korvana-storage-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path blocker = dir / "data";
  std::ofstream(blocker) << "a plain file where the data folder should be";
  const fs::path transcript = dir / "transcript.txt";

  LiveApp app(blocker.string(), transcript);
  // The fitness question's answer is the first write (frame 20).
  app.send("frames 16\npress Training\nframes 2\ndialog ok 12\nframes 2\nscreen\n");
  ASSERT_TRUE(app.wait_for("Progress not saved"));
  fs::remove(blocker);
  // The folder is told from frame 1, so the retry is due 300 frames later: not at frame 300, at
  // frame 301.
  app.send("frames 278\nframes 1\nscreen\nsave\n");
  EXPECT_EQ(app.finish(), 0);

  const std::string out = read_all(transcript);
  EXPECT_NE(out.find("\n1 storage-warning \"The data folder cannot be written to.\"\n"),
            std::string::npos) << out;
  EXPECT_NE(out.find("\"The data folder cannot be written to.\\r\\n" + blocker.string() + "\""),
            std::string::npos) << out;
  EXPECT_NE(out.find("22 text font=2 colour=white align=centre x=320 y=14 \"Progress not saved\""),
            std::string::npos);
  EXPECT_NE(out.find("\n301 storage-ok\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("storage-warning", out.find("storage-ok")), std::string::npos);
  const std::size_t after = out.find("\n301 storage-ok\n");
  EXPECT_EQ(out.find("Progress not saved", after), std::string::npos);
  EXPECT_NE(out.find("save \"[save1]\""), std::string::npos) << out;
  EXPECT_EQ(read_all(blocker / "savedata.ini").find("[save1]"), 0u);
  fs::remove_all(dir);
}

}  // namespace
