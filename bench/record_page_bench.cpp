// One frame of record page 2 (ten rows: an open of the save file, 20 reads, the close, and the
// drawing of the page) with 40 and with 100,000 training days stored. The app runs in-process
// on the headless platform, its save file in $KORVANA_BENCH_DIR or the system's temporary folder.

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

#include "headless/headless_app.h"
#include "temp_folder.h"

namespace {

using korvana::common::DrawCall;
using korvana::headless::HeadlessApp;
using korvana::headless::RunFrames;
using korvana::headless::Tap;

// A save file holding `days` training days, each with its date and its repetitions.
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

long texts_drawn(const HeadlessApp& app) {
  long n = 0;
  for (const DrawCall& call : app.canvas().last_frame()) n += call.kind == DrawCall::Kind::Text;
  return n;
}

void BM_RecordPage2Frame(benchmark::State& state) {
  korvana::bench::Folder folder;
  write_save_file(folder.path() + "/savedata.ini", state.range(0));
  korvana::common::Options options;
  options.data_dir = folder.path();
  std::ostream discard(nullptr);  // the transcript goes nowhere
  HeadlessApp app(options, discard);
  app.execute(RunFrames{15});
  app.execute(Tap{320, 710});  // the main menu's Record band: page 1
  app.execute(RunFrames{15});
  app.execute(Tap{500, 660});  // Next: page 2
  app.execute(RunFrames{1});
  // The title, the heading's two texts, ten dates, ten totals and the two links.
  if (app.app().runtime().live().back()->name() != "record_control2" || texts_drawn(app) != 25) {
    state.SkipWithError("page 2 does not show ten rows");
    return;
  }
  for (auto _ : state) app.execute(RunFrames{1});
}
BENCHMARK(BM_RecordPage2Frame)->Arg(40)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
