// The history screen with 40 and with 10,000 training days stored: its opening from record
// page 1 (the tap's frame: the screen is created, reads the totals, the chart's 30 days and the
// rows in view, and draws its first frame), a steady frame afterwards, the tap on "12 Months"
// (the chart reads the days of the last 12 months back from the newest and sums them by week)
// and a steady frame of that view. The app runs in-process on the headless platform, its save
// file in $KORVANA_BENCH_DIR or the system's temporary folder, its clock on the newest day's
// date.

#include <benchmark/benchmark.h>
#include <optional>
#include <ostream>
#include <string>

#include "headless/headless_app.h"
#include "platform/date_time.h"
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
    // The day the newest training day is dated (write_training_days), at noon.
    const long k = days - 1;
    options.clock = korvana::platform::from_local({{static_cast<int>(k % 28 + 1), static_cast<int>(k / 28 % 12 + 1),
                                                    static_cast<int>(2025 + k / 336)}, 12, 0, 0});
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

// Steady frames of the history screen in the view `view` chooses.
void BM_HistorySteadyFrame(benchmark::State& state, const char* view) {
  OnRecordPage run(state.range(0));
  run.app->press("History");
  run.app->frames(15);
  run.app->press(view);
  run.app->frames(1);
  if (!run.on("history_control")) {
    state.SkipWithError("History did not open");
    return;
  }
  for (auto _ : state) run.app->frames(1);
}
BENCHMARK_CAPTURE(BM_HistorySteadyFrame, 30_days, "30 Days")->Arg(40)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HistorySteadyFrame, 12_months, "12 Months")->Arg(40)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_HistoryTwelveMonths(benchmark::State& state) {
  OnRecordPage run(state.range(0));
  run.app->press("History");
  run.app->frames(15);
  for (auto _ : state) {
    run.app->press("12 Months");
    state.PauseTiming();
    run.app->press("30 Days");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistoryTwelveMonths)->Arg(40)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
