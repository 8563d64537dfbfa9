// The history screen with 40 and with 10,000 training days stored: its opening from record
// page 1 (the tap's frame: the screen is created, reads the totals, the chart's 30 days and the
// rows in view, and draws its first frame), and a steady frame afterwards. The app runs
// in-process on the headless platform, its save file in $KORVANA_BENCH_DIR or the system's
// temporary folder.

#include <benchmark/benchmark.h>
#include <optional>
#include <ostream>
#include <string>

#include "headless/headless_app.h"
#include "temp_folder.h"
#include "training_days_file.h"

namespace {

using korvana::headless::HeadlessApp;

// The app on record page 1, its input lock released.
struct OnRecordPage {
  korvana::bench::Folder folder;
  std::ostream discard{nullptr};  // the transcript goes nowhere
  std::optional<HeadlessApp> app;

  explicit OnRecordPage(long days) {
    korvana::bench::write_training_days(folder.path() + "/savedata.ini", days);
    korvana::common::Options options;
    options.data_dir = folder.path();
    app.emplace(options, discard);
    app->frames(15);
    app->press("Record");
    app->frames(15);
  }
  bool on(std::string_view screen) { return app->app().runtime().live().back()->name() == screen; }
};

void BM_HistoryOpen(benchmark::State& state) {
  OnRecordPage run(state.range(0));
  for (auto _ : state) {
    run.app->press("History");
    state.PauseTiming();
    if (!run.on("history_control")) {
      state.SkipWithError("History did not open");
      break;
    }
    run.app->frames(15);
    run.app->press("Back");
    run.app->frames(15);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistoryOpen)->Arg(40)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_HistorySteadyFrame(benchmark::State& state) {
  OnRecordPage run(state.range(0));
  run.app->press("History");
  run.app->frames(15);
  if (!run.on("history_control")) {
    state.SkipWithError("History did not open");
    return;
  }
  for (auto _ : state) run.app->frames(1);
}
BENCHMARK(BM_HistorySteadyFrame)->Arg(40)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
