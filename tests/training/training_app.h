#pragma once
// A headless app in the test process, in a fresh data folder, driven by script lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "headless/headless_app.h"
#include "save/save_file.h"
#include "support/temp_dir.h"

namespace korvana::training::testing {

class TrainingApp {
 public:
  explicit TrainingApp(std::string_view clock = "2025-02-01T10:00:00") {
    common::Options options;
    options.data_dir = dir_.path();
    options.clock = platform::parse_iso_local(clock);
    app_ = std::make_unique<headless::HeadlessApp>(options, out_);
  }
  ~TrainingApp() { app_.reset(); }
  TrainingApp(const TrainingApp&) = delete;
  TrainingApp& operator=(const TrainingApp&) = delete;

  // Runs script lines, one per line of `script`.
  void run(std::string_view script) {
    std::istringstream lines{std::string(script)};
    for (std::string line; std::getline(lines, line);) {
      const auto problem = app_->run_line(line);
      ASSERT_FALSE(problem) << *problem << ": " << line;
    }
  }
  headless::HeadlessApp& headless() { return *app_; }

  core::Globals& globals() { return app_->app().context().globals; }
  storage::IniFile& store() { return app_->app().context().platform.save; }
  std::string transcript() const { return out_.str(); }

  // The texts of the last drawn frame, in the order drawn.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const common::DrawCall& call : app_->canvas().last_frame()) {
      if (call.kind == common::DrawCall::Kind::Text) out.push_back(call.content);
    }
    return out;
  }
  // The repetitions of the day's sets as the overview's last frame shows them ("4x"), in order.
  std::vector<std::string> set_sizes() const {
    std::vector<std::string> out;
    for (const std::string& t : texts()) {
      if (t.size() > 1 && t.back() == 'x' &&
          t.find_first_not_of("0123456789") == t.size() - 1) {
        out.push_back(t);
      }
    }
    return out;
  }

  // From the main menu into the overview, with the fitness question answered `answer`.
  void enter_training(std::string_view answer = "dialog ok 10") {
    run("frames 15\npress Training\n");
    run(answer);
  }
  // From the overview through the three sets to the feedback screen, each rest cut short.
  void train_a_day() {
    run("press \"Start Today\"\n"
        "frames 15\npress Done\nframes 15\npress Continue\n"
        "frames 15\npress Done\nframes 15\npress Continue\n"
        "frames 15\npress Done\n");
  }

 private:
  korvana::testing::TempDir dir_;
  std::ostringstream out_;
  std::unique_ptr<headless::HeadlessApp> app_;
};

// The lines of a text joined by CR LF.
inline std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string_view::npos; start = at + 2) {
    lines.emplace_back(text.substr(start, at - start));
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace korvana::training::testing
