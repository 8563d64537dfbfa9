// Runs every *.scn file of this folder through the real `korvana --headless` and checks its
// transcript. A scenario file has sections, each opened by a line starting with "== ":
//
//   == args                 one line of extra options (--clock, --os, --seed, ...); $DATA
//                           stands for the data folder
//   == file NAME            the file NAME in the data folder, as the following lines give it
//   == script               the script, fed to standard input; a further script section is a
//                           later run of the app on the same data folder, whose transcript
//                           follows the earlier ones' (its frames count from 0 again)
//   == expect               transcript lines that must appear, in this order (others may lie
//                           between); $DATA stands for the data folder here too
//   == reject               texts that no transcript line may contain
//   == exit N               the expected exit status (default 0)
//   == stderr               texts that standard error must contain
//
// Lines before the first section are comments.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The text with its first $DATA replaced by the data folder.
std::string with_data(std::string text, const fs::path& data) {
  if (auto at = text.find("$DATA"); at != std::string::npos) text.replace(at, 5, data.string());
  return text;
}

struct Scenario {
  std::vector<std::string> args;
  std::map<std::string, std::string> files;
  std::vector<std::string> scripts;
  std::vector<std::string> expect;
  std::vector<std::string> reject;
  std::vector<std::string> stderr_texts;
  int exit_status = 0;
};

Scenario parse(const fs::path& path) {
  Scenario s;
  std::ifstream in(path);
  std::string line, section, file_name;
  while (std::getline(in, line)) {
    if (line.rfind("== ", 0) == 0) {
      std::istringstream words(line.substr(3));
      words >> section;
      if (section == "file") words >> file_name, s.files[file_name];
      if (section == "exit") words >> s.exit_status;
      if (section == "script") s.scripts.emplace_back();
      continue;
    }
    if (section == "args") {
      std::istringstream words(line);
      for (std::string w; words >> w;) s.args.push_back(w);
    } else if (section == "file") {
      s.files[file_name] += line + "\n";
    } else if (section == "script") {
      s.scripts.back() += line + "\n";
    } else if (!line.empty() && section == "expect") {
      s.expect.push_back(line);
    } else if (!line.empty() && section == "reject") {
      s.reject.push_back(line);
    } else if (!line.empty() && section == "stderr") {
      s.stderr_texts.push_back(line);
    }
  }
  return s;
}

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScenarioTest : public testing::Test {
 public:
  explicit ScenarioTest(fs::path file) : file_(std::move(file)) {}

  void TestBody() override {
    Scenario s = parse(file_);
    korvana::testing::TempDir temp;
    const fs::path dir = temp.path();
    fs::path data = dir / "data";
    fs::create_directories(data);
    for (const auto& [name, contents] : s.files) std::ofstream(data / name, std::ios::binary) << contents;

    std::vector<std::string> argv{KORVANA_BINARY, "--headless", "--data-dir", data.string()};
    for (const std::string& a : s.args) argv.push_back(with_data(a, data));
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    std::string out, err;
    auto context = [&] { return "\n--- transcript ---\n" + out + "--- stderr ---\n" + err; };
    for (const std::string& script : s.scripts) {
      std::ofstream(dir / "script", std::ios::trunc) << script;
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, 0, (dir / "script").c_str(), O_RDONLY, 0);
      posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      pid_t pid = 0;
      int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
      posix_spawn_file_actions_destroy(&actions);
      ASSERT_EQ(rc, 0) << "cannot start " << cargv[0];
      int status = 0;
      waitpid(pid, &status, 0);
      out += read_all(dir / "stdout");
      err += read_all(dir / "stderr");
      ASSERT_TRUE(WIFEXITED(status)) << "the app did not exit normally" << context();
      EXPECT_EQ(WEXITSTATUS(status), s.exit_status) << context();
    }

    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::size_t at = 0;
    for (const std::string& expected : s.expect) {
      const std::string want = with_data(expected, data);
      auto found = std::find(lines.begin() + static_cast<long>(at), lines.end(), want);
      if (found == lines.end()) {
        ADD_FAILURE() << "expected line not found (in order): " << want << context();
        break;
      }
      at = static_cast<std::size_t>(found - lines.begin()) + 1;
    }
    for (const auto& bad : s.reject) {
      for (const auto& l : lines) EXPECT_EQ(l.find(bad), std::string::npos) << "rejected text in: " << l;
    }
    for (const auto& want : s.stderr_texts) {
      EXPECT_NE(err.find(want), std::string::npos) << "stderr lacks: " << want << context();
    }
    if (HasFailure()) temp.keep();
  }

 private:
  fs::path file_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(SCENARIO_DIR)) {
    if (entry.path().extension() == ".scn") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    testing::RegisterTest("scenario", f.stem().c_str(), nullptr, nullptr, __FILE__, __LINE__,
                          [f]() -> testing::Test* { return new ScenarioTest(f); });
  }
  return RUN_ALL_TESTS();
}
