// One steady frame of a screen as the app runs it, in-process on the headless platform: the
// frame loop's phases, the screen's drawing and the actions it publishes, recorded on the
// headless canvas. The main menu (its icon animates; five actions), the settings screen
// (fourteen actions, the most of any screen), the Coach screen and the Reminders screen.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <ostream>
#include <string_view>

#include "headless/headless_app.h"
#include "temp_folder.h"

namespace {

using korvana::headless::HeadlessApp;

// The screen reached by pressing `path`'s actions from the main menu, one after another.
void steady_frames(benchmark::State& state, std::initializer_list<std::string_view> path) {
  korvana::bench::Folder folder;
  korvana::common::Options options;
  options.data_dir = folder.path();
  std::ostream discard(nullptr);  // the transcript goes nowhere
  HeadlessApp app(options, discard);
  app.frames(15);
  for (std::string_view name : path) {
    if (app.press(name)) state.SkipWithError("an action of the path is missing");
    app.frames(30);
  }
  app.frames(30);
  for (auto _ : state) app.frames(1);
}

void BM_MainMenuFrame(benchmark::State& state) { steady_frames(state, {}); }
void BM_SettingsFrame(benchmark::State& state) { steady_frames(state, {"Setting"}); }
void BM_CoachFrame(benchmark::State& state) { steady_frames(state, {"Setting", "Coach"}); }
// The Reminders screen with chosen days: its weekdays and the time shown (twelve actions).
void BM_RemindersFrame(benchmark::State& state) {
  steady_frames(state, {"Setting", "Coach", "Reminders: After Each Training Day", "On Chosen Days"});
}

}  // namespace

BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SettingsFrame)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CoachFrame)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RemindersFrame)->Unit(benchmark::kNanosecond);
