// The voice coach on the desktop, through a real speech-dispatcher that the test starts on a
// socket of its own, with its espeak-ng module and sound going to a null ALSA device: a cue
// reaches it in the language asked for and is spoken to its end, the window speaks a set's cue
// in the language in force, and where no speech-dispatcher answers the app is silent.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/run_program.h"
#include "desktop/speechd_speech.h"
#include "support/temp_dir.h"

namespace korvana::testing {
namespace {

namespace fs = std::filesystem;

// speech-dispatcher in the foreground, its log at the most detailed level (it holds each text
// received, the language set and the end of each message spoken).
class SpeechDaemon {
 public:
  SpeechDaemon() {
    fs::copy("/etc/speech-dispatcher", dir_.file("conf"), fs::copy_options::recursive);
    std::ifstream in(dir_.file("conf/speechd.conf"));
    std::ostringstream conf;
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with("AudioOutputMethod")) conf << line << '\n';
    }
    conf << "AudioOutputMethod \"alsa\"\n";
    std::ofstream(dir_.file("conf/speechd.conf")) << conf.str();
    fs::create_directories(dir_.file("home"));
    fs::create_directories(dir_.file("log"));
    std::ofstream(dir_.file("home/.asoundrc")) << "pcm.!default { type null }\n";

    const std::string home = "HOME=" + dir_.file("home");
    std::vector<std::string> argv = {"/usr/bin/speech-dispatcher", "-s", "-l", "5", "-L", dir_.file("log"),
                                     "-C", dir_.file("conf"), "-S", socket(), "-c", "unix_socket", "-t", "30"};
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    char* env[] = {const_cast<char*>(home.c_str()), const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, dir_.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), env) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 100 && pid_ > 0 && !fs::exists(socket()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // Stops the daemon by its id; it ends its modules, its own children, as it goes.
  ~SpeechDaemon() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }

  bool up() const { return pid_ > 0 && fs::exists(socket()); }
  std::string socket() const { return dir_.file("speechd.sock"); }
  std::string log() const { return read_all(dir_.file("log/speech-dispatcher.log")); }
  // Waits up to 10 s for the log to hold `part`.
  bool logs(const std::string& part) const {
    for (int i = 0; i < 200; ++i) {
      if (log().find(part) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  TempDir dir_;
  pid_t pid_ = -1;
};

// The client's address for this process, as speech-dispatcher's clients read it.
struct Address {
  explicit Address(const std::string& address) { setenv("SPEECHD_ADDRESS", address.c_str(), 1); }
  ~Address() { unsetenv("SPEECHD_ADDRESS"); }
};

TEST(Voice, ACueIsSpokenToItsEndInTheLanguageAskedFor) {
  SpeechDaemon daemon;
  ASSERT_TRUE(daemon.up()) << daemon.log();
  Address address("unix_socket:" + daemon.socket());
  desktop::SpeechdSpeech speech;
  EXPECT_TRUE(speech.available("de"));
  speech.speak("Liegestütz. 12.", "de");
  EXPECT_TRUE(daemon.logs("SET SELF LANGUAGE de")) << daemon.log();
  EXPECT_TRUE(daemon.logs("DATA:|Liegestütz. 12.")) << daemon.log();
  EXPECT_TRUE(daemon.logs("playback thread reporting end")) << daemon.log();
}

// The app in its window (under Xvfb), walked by keyboard to the first set: its cue, in the
// language in force, once the Coach screen's voice is on.
TEST(Voice, TheWindowSpeaksTheFirstSetInTheLanguageInForce) {
  SpeechDaemon daemon;
  ASSERT_TRUE(daemon.up()) << daemon.log();
  TempDir dir;
  fs::create_directories(dir.file("data"));
  std::ofstream(dir.file("data/savedata.ini"))
      << "[save1]\nFirsttime=0\nProgress=111\n[Appearance]\nLanguage=de\n[Coach]\nVoice=1\n";
  Address address("unix_socket:" + daemon.socket());
  EXPECT_EQ(run_program({"/bin/bash", KORVANA_WITH_XVFB, KORVANA_VOICE_IN_WINDOW, KORVANA_BINARY, dir.file("data")},
                        dir.file("out"), dir.file("err")),
            0)
      << read_all(dir.file("err"));
  EXPECT_TRUE(daemon.logs("SET SELF LANGUAGE de")) << daemon.log();
  EXPECT_TRUE(daemon.logs("DATA:|Tischrudern. 4.")) << daemon.log();
}

TEST(Voice, WhereNoSpeechDispatcherAnswersThereIsNoVoiceAndNothingFails) {
  TempDir dir;
  Address address("unix_socket:" + dir.file("no-such-folder/speechd.sock"));
  desktop::SpeechdSpeech speech;
  EXPECT_FALSE(speech.available("en"));
  speech.speak("Push Up. 12.", "en");
}

}  // namespace
}  // namespace korvana::testing
