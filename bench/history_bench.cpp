// The history screen with 40 and with 10,000 training days stored: its opening from record
// page 1 (the tap's frame: the screen is created, reads the totals, the chart's 30 days and the
// rows in view, and draws its first frame), and a steady frame afterwards. The app runs
// in-process on the headless platform, its save file in $KORVANA_BENCH_DIR or the system's
// temporary folder.

#include <benchmark/benchmark.h>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "headless/headless_app.h"
#include "temp_folder.h"

namespace {

using korvana::headless::HeadlessApp;
using korvana::headless::Press;
using korvana::headless::RunFrames;

void write_save_file(const std::string& path, long days) {
  std::string dates = "[Date]\n", totals = "[Dailytotal]\n";
  for (long k = 0; k < days; ++k) {
    const std::string key = std::to_string(k);
    dates += key + "=\"" + std::to_string(k % 28 + 1) + "/" + std::to_string(k / 28 % 12 + 1) +
             "/" + std::to_string(2025 + k / 336) + "\"\n";
    totals += key + "=" + std::to_string(10 + k % 290) + "\n";
  }
  std::ofstream(path, std::ios::binary) << "[save1]\nProgress=213\nTotal=" << days * 100
                                        << "\nDay=" << days << "\nFirsttime=0\n\n"
                                        << dates << "\n" << totals;
}

// The app on record page 1, its input lock released.
struct OnRecordPage {
  korvana::bench::Folder folder;
  std::ostream discard{nullptr};  // the transcript goes nowhere
  std::optional<HeadlessApp> app;

  explicit OnRecordPage(long days) {
    write_save_file(folder.path() + "/savedata.ini", days);
    korvana::common::Options options;
    options.data_dir = folder.path();
    app.emplace(options, discard);
    app->execute(RunFrames{15});
    app->execute(Press{"Record"});
    app->execute(RunFrames{15});
  }
  bool on(std::string_view screen) { return app->app().runtime().live().back()->name() == screen; }
};

void BM_HistoryOpen(benchmark::State& state) {
  OnRecordPage run(state.range(0));
  for (auto _ : state) {
    run.app->execute(Press{"History"});
    state.PauseTiming();
    if (!run.on("history_control")) {
      state.SkipWithError("History did not open");
      break;
    }
    run.app->execute(RunFrames{15});
    run.app->execute(Press{"Back"});
    run.app->execute(RunFrames{15});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistoryOpen)->Arg(40)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_HistorySteadyFrame(benchmark::State& state) {
  OnRecordPage run(state.range(0));
  run.app->execute(Press{"History"});
  run.app->execute(RunFrames{15});
  if (!run.on("history_control")) {
    state.SkipWithError("History did not open");
    return;
  }
  for (auto _ : state) run.app->execute(RunFrames{1});
}
BENCHMARK(BM_HistorySteadyFrame)->Arg(40)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
