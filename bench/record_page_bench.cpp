// One frame of record page 2 (ten rows: an open of the save file, 20 reads, the close, and the
// drawing of the page) with 40 and with 100,000 training days stored. The app runs in-process
// on the headless platform, its save file in $KORVANA_BENCH_DIR or the system's temporary folder.

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ostream>
#include <string>

#include "headless/headless_app.h"
#include "temp_folder.h"
#include "training_days_file.h"

namespace {

using korvana::common::DrawCall;
using korvana::headless::HeadlessApp;

long texts_drawn(const HeadlessApp& app) {
  long n = 0;
  for (const DrawCall& call : app.canvas().last_frame()) n += call.kind == DrawCall::Kind::Text;
  return n;
}

void BM_RecordPage2Frame(benchmark::State& state) {
  korvana::bench::Folder folder;
  korvana::bench::write_training_days(folder.path() + "/savedata.ini", state.range(0));
  korvana::common::Options options;
  options.data_dir = folder.path();
  std::ostream discard(nullptr);  // the transcript goes nowhere
  HeadlessApp app(options, discard);
  app.frames(15);
  app.tap(320, 710);  // the main menu's Record band: page 1
  app.frames(15);
  app.tap(500, 660);  // Next: page 2
  app.frames(1);
  // The title, the heading's two texts, ten dates, ten totals and the two links.
  if (app.app().runtime().live().back()->name() != "record_control2" || texts_drawn(app) != 25) {
    state.SkipWithError("page 2 does not show ten rows");
    return;
  }
  for (auto _ : state) app.frames(1);
}
BENCHMARK(BM_RecordPage2Frame)->Arg(40)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
