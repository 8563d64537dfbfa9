// One steady frame of a screen as the app runs it, in-process on the headless platform: the
// frame loop's phases, the screen's drawing and the actions it publishes, recorded on the
// headless canvas. The main menu (its icon animates; five actions) and the settings screen
// (thirteen actions, the most of any screen).

#include <benchmark/benchmark.h>

#include <ostream>

#include "headless/headless_app.h"
#include "temp_folder.h"

namespace {

using korvana::headless::HeadlessApp;

void steady_frames(benchmark::State& state, bool settings) {
  korvana::bench::Folder folder;
  korvana::common::Options options;
  options.data_dir = folder.path();
  std::ostream discard(nullptr);  // the transcript goes nowhere
  HeadlessApp app(options, discard);
  app.frames(15);
  if (settings) app.tap(320, 780);  // the main menu's Setting band
  app.frames(30);
  for (auto _ : state) app.frames(1);
}

void BM_MainMenuFrame(benchmark::State& state) { steady_frames(state, false); }
void BM_SettingsFrame(benchmark::State& state) { steady_frames(state, true); }

}  // namespace

BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SettingsFrame)->Unit(benchmark::kNanosecond);
