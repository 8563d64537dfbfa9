// A sync of three devices with 1,000 training days each: this device's save file holds its own
// 1,000 days, the folder holds the device files of the two others (and this device's, from its
// last sync). One iteration is a whole sync: the listing, three GETs, the merge of 3,000 days,
// the save file written and this device's file PUT. The transport is the in-memory WebDAV
// folder of the tests, so the figure is the engine's and the merge's alone; the save file lies
// on an in-memory disk.
//
// The same sync over loopback, as `korvana --sync` runs it (desktop::run_sync): a real server
// started on 127.0.0.1 (Apache or nginx, tests/sync/dav_server.h), libcurl on its worker
// thread, the save file on the disk and the password in the password file. Before each
// iteration the save file and the folder's three device files are put back as they were.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "common/native/password_file.h"
#include "desktop/sync_commands.h"
#include "storage/ini_file.h"
#include "storage/posix_file_system.h"
#include "sync/dav_server.h"
#include "sync/link_store.h"
#include "temp_folder.h"
#include "three_devices.h"

namespace {

using korvana::bench::date_of;
using korvana::bench::kDays;
using korvana::bench::kOtherDevices;
using korvana::bench::other_device_file;
using korvana::sync::testing::DavKind;
using korvana::sync::testing::FakeLoop;
using korvana::sync::testing::FakeWebDav;
using korvana::sync::testing::SyncDevice;
using korvana::testing::DavProgram;
using korvana::testing::DavServer;
using korvana::testing::read_all;
using korvana::testing::write_all;

void BM_SyncThreeDevicesOf1000Days(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    FakeLoop loop;
    FakeWebDav server(DavKind::Strict, loop);
    SyncDevice here(server, loop);
    for (int k = 0; k < kDays; ++k) here.train(date_of(k), 10 + k % 290, 24 * 60);
    if (!here.sync()) state.SkipWithError("first sync failed");
    for (const char* id : kOtherDevices) {
      server.put_file(std::string("/dav/Korvana/") + id + ".json", other_device_file(id));
    }
    loop.now += 5;
    state.ResumeTiming();
    const auto summary = here.sync();
    if (!summary || summary->days_here != 3 * kDays || !summary->wrote_there) state.SkipWithError("sync failed");
  }
}
BENCHMARK(BM_SyncThreeDevicesOf1000Days)->Unit(benchmark::kMillisecond);

void BM_SyncThreeDevicesOf1000DaysOverLoopback(benchmark::State& state, DavProgram program) {
  DavServer server(program);
  if (!server.up()) return state.SkipWithError(("the server did not start: " + server.log()).c_str());
  const korvana::bench::Folder folder;
  const std::string data = folder.path() + "/data";
  const std::string save_path = data + "/savedata.ini";
  std::filesystem::create_directories(data);
  write_all(save_path, korvana::bench::own_save_file());
  {
    korvana::storage::IniFile save(korvana::storage::posix_file_system(), save_path);
    save.open();
    korvana::sync::keep_link(save, {server.url(), DavServer::kUser});
    (void)save.close();
  }
  korvana::common::PasswordFile passwords(korvana::storage::posix_file_system(), folder.path() + "/sync-passwords.json");
  (void)passwords.keep({server.url(), DavServer::kUser}, DavServer::kPassword);
  korvana::sync::testing::TestClock clock;
  const korvana::desktop::SyncCommand command{korvana::storage::posix_file_system(), data, {}, passwords, clock};

  // This device's first sync makes the folder and puts its file there.
  std::ostringstream out, err;
  if (korvana::desktop::run_sync(command, out, err) != 0) return state.SkipWithError(err.str().c_str());
  const std::string synced_save = read_all(save_path);
  korvana::storage::IniFile reader(korvana::storage::posix_file_system(), save_path);
  reader.open();
  const std::string own_path = server.folder() + "/Korvana/" + std::string(*reader.text("Sync", "Device")) + ".json";
  const std::string own_file = read_all(own_path);

  const std::string expected = "Synced with 2 other devices: 3000 training days here, 2000 received.\n";
  for (auto _ : state) {
    state.PauseTiming();
    write_all(save_path, synced_save);
    write_all(own_path, own_file);
    for (const char* id : kOtherDevices) write_all(server.folder() + "/Korvana/" + id + ".json", other_device_file(id));
    clock.time += 5;
    out.str({});
    err.str({});
    state.ResumeTiming();
    const int status = korvana::desktop::run_sync(command, out, err);
    if (status != 0 || out.str() != expected) state.SkipWithError((out.str() + err.str()).c_str());
  }
}
BENCHMARK_CAPTURE(BM_SyncThreeDevicesOf1000DaysOverLoopback, apache, DavProgram::Apache)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SyncThreeDevicesOf1000DaysOverLoopback, nginx, DavProgram::Nginx)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
