// The steady frame while syncs run: the settings screen (the most actions of any screen) of the
// headless app, linked through its form to a real server on loopback (Apache,
// tests/sync/dav_server.h) that holds the files of three devices with 1,000 training days each,
// frame after frame while one sync follows another on libcurl's worker thread; beside it the
// same frame with no sync. Each frame is timed by itself: the counters give the median, the
// 99th percentile, the slowest frame and the slowest of the frames that end a sync (apply_us:
// the first sync's brings 2,000 days and writes the save file), which run the sync's handlers
// (the JSON and the merge are worked out on the worker thread; the app loop applies the changes
// and writes the save file).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "headless/headless_app.h"
#include "sync/dav_server.h"
#include "sync/synchronizer.h"
#include "temp_folder.h"
#include "three_devices.h"

namespace {

using korvana::headless::HeadlessApp;
using korvana::testing::DavProgram;
using korvana::testing::DavServer;
using Steady = std::chrono::steady_clock;

// The median, the 99th percentile and the slowest of the frames' times, in µs.
void report(benchmark::State& state, std::vector<double>& frames) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
  state.counters["p99_us"] = frames[frames.size() * 99 / 100] * 1e6;
  state.counters["slowest_us"] = frames.back() * 1e6;
}

void settings_frames(benchmark::State& state, bool syncing) {
  // No session bus: the password goes to the password file beside the settings file.
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::unsetenv("XDG_RUNTIME_DIR");
  DavServer server(DavProgram::Apache);
  if (!server.up()) return state.SkipWithError(("the server did not start: " + server.log()).c_str());
  const korvana::bench::Folder folder;
  korvana::common::Options options;
  options.data_dir = folder.path() + "/data";
  options.settings_file = folder.path() + "/settings.ini";
  std::filesystem::create_directories(options.data_dir);
  korvana::testing::write_all(options.data_dir + "/savedata.ini", korvana::bench::own_save_file());
  std::ostream discard(nullptr);  // the transcript goes nowhere
  HeadlessApp app(options, discard);
  for (const std::string& line : std::vector<std::string>{
           "frames 20", "press Setting", "frames 16", "press Sync", "frames 16", "form \"Server address\" " + server.url(),
        "form \"User name\" " + std::string(DavServer::kUser), "form Password " + std::string(DavServer::kPassword),
        "dialog choose Link", "sync wait"}) {
    if (app.run_line(line)) return state.SkipWithError(("script line failed: " + line).c_str());
  }
  for (const char* id : korvana::bench::kOtherDevices) {
    korvana::testing::write_all(server.folder() + "/Korvana/" + id + ".json", korvana::bench::other_device_file(id));
  }
  if (app.run_line("press Back") || app.run_line("frames 30")) return state.SkipWithError("no way back to settings");

  korvana::sync::Synchronizer& sync = app.app().sync();
  std::vector<double> frames;
  int syncs = 0;
  double slowest_apply = 0;  // the slowest frame in which a sync ended: the one that applies it
  for (auto _ : state) {
    if (syncing && !sync.running()) {
      sync.request(korvana::sync::Trigger::Now);
      ++syncs;
    }
    const bool was_running = sync.running();
    const auto start = Steady::now();
    app.frames(1);
    const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    if (was_running && !sync.running()) slowest_apply = std::max(slowest_apply, seconds);
  }
  report(state, frames);
  if (syncing) {
    state.counters["syncs"] = syncs;
    state.counters["apply_us"] = slowest_apply * 1e6;
  }
  if (app.run_line("sync wait")) state.SkipWithError("the last sync did not end");
}

void BM_SettingsFrame(benchmark::State& state) { settings_frames(state, false); }
void BM_SettingsFrameWhileSyncing(benchmark::State& state) { settings_frames(state, true); }

}  // namespace

BENCHMARK(BM_SettingsFrame)->Unit(benchmark::kNanosecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_SettingsFrameWhileSyncing)->Unit(benchmark::kNanosecond)->UseManualTime()->MinTime(2);
