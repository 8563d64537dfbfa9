#pragma once
// A device for the sync tests through the real program: a data folder and a config folder of
// its own, `korvana` run on them with no session bus (so the password goes to the config
// folder's file), and its save file written and read by hand.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include <ctime>

#include "save/save_file.h"
#include "save/sync_marks.h"
#include "storage/ini_file.h"
#include "storage/posix_file_system.h"
#include "support/temp_dir.h"
#include "sync/dav_server.h"

namespace korvana::testing {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

class ProgramDevice {
 public:
  explicit ProgramDevice(std::string name) : name_(std::move(name)) {
    std::filesystem::create_directories(data());
    std::filesystem::create_directories(config());
  }

  std::string data() const { return dir_.file("data"); }
  std::string config() const { return dir_.file("config"); }
  std::string save_path() const { return data() + "/savedata.ini"; }
  std::string password_file() const { return config() + "/korvana/sync-passwords.json"; }
  std::string save_bytes() const { return read_all(save_path()); }

  // Starts `korvana ARGS` with `input` on its standard input; wait() collects it.
  pid_t start(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), KORVANA_BINARY);
    return start_program(std::move(args), input);
  }
  // Starts `korvana ARGS` reading its standard input from a pipe: the caller writes to `feed`
  // as the run goes on and closes it at the end; wait() collects the run.
  pid_t start_fed(std::vector<std::string> args, int& feed) {
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
    args.insert(args.begin(), KORVANA_BINARY);
    const pid_t pid = start_program(std::move(args), "", {}, ends[0]);
    ::close(ends[0]);
    feed = ends[1];
    return pid;
  }
  // Starts the program argv[0] (a path) in the device's environment plus `env`, its standard
  // input `input`, or the file descriptor `in_fd` when one is given.
  pid_t start_program(std::vector<std::string> args, const std::string& input,
                      const std::vector<std::string>& more_env = {}, int in_fd = -1) {
    const int n = runs_++;
    const std::string in = dir_.file("in-" + std::to_string(n)), out = dir_.file("out-" + std::to_string(n)),
                      err = dir_.file("err-" + std::to_string(n));
    write_all(in, input);
    std::vector<std::string> env = {"HOME=" + dir_.path(), "XDG_CONFIG_HOME=" + config(),
                                    "XDG_DATA_HOME=" + dir_.file("xdg-data"), "PATH=/usr/bin:/bin",
                                    "LANG=C.UTF-8"};
    env.insert(env.end(), more_env.begin(), more_env.end());
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in_fd >= 0) {
      posix_spawn_file_actions_adddup2(&actions, in_fd, 0);
    } else {
      posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    pending_.emplace_back(pid, n);
    return pid;
  }
  ProgramRun wait(pid_t pid) {
    int status = -1;
    if (pid > 0) ::waitpid(pid, &status, 0);
    const int n = run_of(pid);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_all(dir_.file("out-" + std::to_string(n))),
            read_all(dir_.file("err-" + std::to_string(n)))};
  }
  // What a run still going has written on its standard output so far.
  std::string output_so_far(pid_t pid) const { return read_all(dir_.file("out-" + std::to_string(run_of(pid)))); }
  ProgramRun run(std::vector<std::string> args, const std::string& input = "") {
    return wait(start(std::move(args), input));
  }

  ProgramRun link(const std::string& url, const std::string& password = DavServer::kPassword) {
    return run({"--sync-link", url, "--user", DavServer::kUser, "--data-dir", data()}, password + "\n");
  }
  ProgramRun sync() { return run({"--sync", "--data-dir", data()}); }
  pid_t start_sync() { return start({"--sync", "--data-dir", data()}); }
  ProgramRun unlink() { return run({"--sync-unlink", "--data-dir", data()}); }

  // Adds completed training days to the save file as an older version of the app wrote them:
  // a record, its total and "Total", without an id or a time.
  void add_days(const std::vector<std::pair<std::string, int>>& days) {
    storage::IniFile save(storage::posix_file_system(), save_path());
    save.open();
    double day = save.number("save1", "Day").value_or(0);
    double total = save.number("save1", "Total").value_or(0);
    for (const auto& [date, reps] : days) {
      const std::string key = std::to_string(static_cast<int>(day));
      save.set_text("Date", key, date);
      save.set_number("Dailytotal", key, reps);
      day += 1;
      total += reps;
    }
    save.set_number("save1", "Day", day);
    save.set_number("save1", "Total", total);
    save.set_number("save1", "Firsttime", 0);
    save.set_number("save1", "Progress", 112);
    (void)save.close();
  }
  // A synced value set as the app sets it now (the first-start answer, a level picked): stamped.
  void set(const save::SyncedKey& key, double value) {
    storage::IniFile save(storage::posix_file_system(), save_path());
    save::SaveFile file(save);
    save::write_stamped(file, key, value, static_cast<double>(::time(nullptr)));
  }
  double number(std::string_view section, std::string_view name) const {
    storage::IniFile save(storage::posix_file_system(), save_path());
    save.open();
    return save.number(section, name).value_or(-1);
  }
  // The dates of the day records, in key order.
  std::vector<std::string> dates() const {
    storage::IniFile save(storage::posix_file_system(), save_path());
    save.open();
    std::vector<std::string> out;
    const int n = static_cast<int>(save.number("save1", "Day").value_or(0));
    for (int i = 0; i < n; ++i) out.emplace_back(save.text("Date", std::to_string(i)).value_or("?"));
    return out;
  }
  double total() const {
    storage::IniFile save(storage::posix_file_system(), save_path());
    save.open();
    return save.number("save1", "Total").value_or(0);
  }

 private:
  int run_of(pid_t pid) const {
    int n = 0;
    for (const auto& [p, k] : pending_) {
      if (p == pid) n = k;
    }
    return n;
  }

  TempDir dir_;
  std::string name_;
  int runs_ = 0;
  std::vector<std::pair<pid_t, int>> pending_;
};

}  // namespace korvana::testing
