// A sync of three devices with 1,000 training days each: this device's save file holds its own
// 1,000 days, the folder holds the device files of the two others (and this device's, from its
// last sync). One iteration is a whole sync: the listing, three GETs, the merge of 3,000 days,
// the save file written and this device's file PUT. The transport is the in-memory WebDAV
// folder of the tests, so the figure is the engine's and the merge's alone; the save file lies
// on an in-memory disk.

#include <benchmark/benchmark.h>

#include <string>

#include "sync/device_file.h"
#include "sync/sync_device.h"

namespace {

using korvana::sync::Day;
using korvana::sync::SyncState;
using korvana::sync::testing::DavKind;
using korvana::sync::testing::FakeLoop;
using korvana::sync::testing::FakeWebDav;
using korvana::sync::testing::SyncDevice;

constexpr int kDays = 1000;

std::string date_of(int k) {
  return std::to_string(k % 28 + 1) + "/" + std::to_string(k / 28 % 12 + 1) + "/" + std::to_string(2025 + k / 336);
}

SyncState other_device(const std::string& id, double offset) {
  SyncState s;
  s.device = id;
  for (int k = 0; k < kDays; ++k) {
    s.days.push_back(Day{id + "-" + std::to_string(k), date_of(k), 10.0 + k % 290, 1738404000 + k * 86400.0 + offset});
  }
  s.values["Progress"] = {213, {1738404000000 + offset, id}};
  s.counters[id] = 50;
  return s;
}

void BM_SyncThreeDevicesOf1000Days(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FakeLoop loop;
    FakeWebDav server(DavKind::Strict, loop);
    SyncDevice here(server, loop);
    for (int k = 0; k < kDays; ++k) here.train(date_of(k), 10 + k % 290, 24 * 60);
    if (!here.sync()) state.SkipWithError("first sync failed");
    for (const char* id : {"b0b0", "c0c0"}) {
      server.put_file(std::string("/dav/Korvana/") + id + ".json", korvana::sync::write_device_file(other_device(id, 1800)));
    }
    loop.now += 5;
    state.ResumeTiming();
    const auto summary = here.sync();
    if (!summary || summary->days_here != 3 * kDays || !summary->wrote_there) state.SkipWithError("sync failed");
  }
}
BENCHMARK(BM_SyncThreeDevicesOf1000Days)->Unit(benchmark::kMillisecond);

}  // namespace
