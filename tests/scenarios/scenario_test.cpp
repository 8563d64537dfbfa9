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
//   == cases                a table of cases, its columns parted by "|": the first row names
//                           them (`case | CODE | TOTAL`), each further row is a case (its name,
//                           then its values), run as a test of its own with every $CODE of the
//                           other sections replaced by its value; scenarios that differ only in
//                           values share one file this way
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
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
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

Scenario parse(const std::string& text) {
  Scenario s;
  std::istringstream in(text);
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

// A row of the table of cases: its cells parted by "|", each without the spaces around it.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::istringstream in(row);
  for (std::string cell; std::getline(in, cell, '|');) {
    const auto first = cell.find_first_not_of(" \t");
    const auto last = cell.find_last_not_of(" \t\r");
    out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
  }
  return out;
}

// One run of a scenario file: its text with one case's values in place (the whole file when it
// has no table of cases).
struct Case {
  std::string name;  // empty without a table
  std::string text;
};

// The file's cases: its `== cases` section taken out, and each row's values put in place of the
// columns' $NAMEs in the rest of the text.
std::vector<Case> cases(const std::string& file) {
  std::string text, header;
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(file);
  bool in_cases = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("== ", 0) == 0) in_cases = line.rfind("== cases", 0) == 0;
    if (!in_cases) {
      text += line + "\n";
    } else if (line.rfind("== ", 0) != 0 && !line.empty()) {
      if (header.empty()) header = line;
      else rows.push_back(cells(line));
    }
  }
  if (header.empty()) return {{"", text}};
  const std::vector<std::string> columns = cells(header);
  std::vector<Case> out;
  for (const auto& row : rows) {
    if (row.size() != columns.size()) {
      throw std::runtime_error("a case of " + std::to_string(row.size()) +
                               " cells under a header of " + std::to_string(columns.size()) +
                               ": " + header);
    }
    Case c{row[0], text};
    for (std::size_t i = 1; i < columns.size(); ++i) {
      const std::string key = "$" + columns[i];
      for (auto at = c.text.find(key); at != std::string::npos; at = c.text.find(key, at)) {
        c.text.replace(at, key.size(), row[i]);
        at += row[i].size();
      }
    }
    out.push_back(std::move(c));
  }
  return out;
}

class ScenarioTest : public testing::Test {
 public:
  explicit ScenarioTest(std::string text) : text_(std::move(text)) {}

  void TestBody() override {
    Scenario s = parse(text_);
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
  std::string text_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(SCENARIO_DIR)) {
    if (entry.path().extension() == ".scn") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  // A file without a table of cases is the test scenario.NAME, each case of one scenario.NAME/CASE.
  for (const auto& f : files) {
    std::vector<Case> runs;
    try {
      runs = cases(read_all(f));
    } catch (const std::runtime_error& e) {
      std::cerr << f.string() << ": " << e.what() << "\n";
      return 2;
    }
    for (Case& c : runs) {
      const std::string name = f.stem().string() + (c.name.empty() ? "" : "/" + c.name);
      testing::RegisterTest(
          "scenario", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
          [text = std::move(c.text)]() -> testing::Test* { return new ScenarioTest(text); });
    }
  }
  return RUN_ALL_TESTS();
}
