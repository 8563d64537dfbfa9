#pragma once
// A device for sync's tests: a save file on an in-memory disk, a clock and a sync
// engine talking to a FakeWebDav through the test's loop.

#include <optional>
#include <random>
#include <string>

#include "dav_xml/expat_multistatus_reader.h"
#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "save/save_file.h"
#include "save/sync_marks.h"
#include "support/fake_webdav.h"
#include "support/file_system_doubles.h"
#include "support/simulated_disk.h"
#include "sync/sync_engine.h"

namespace korvana::sync::testing {

using korvana::testing::DavKind;
using korvana::testing::FakeHttpClient;
using korvana::testing::FakeLoop;
using korvana::testing::FakeWebDav;

class TestClock final : public platform::Clock {
 public:
  double time = 1738404000;  // 2025-02-01T10:00:00Z
  platform::DateTime now() const override { return time; }
};

// The device id's source: seeded, so that a test may fix it; by default each device's differs.
class SequenceRandom final : public platform::Random {
 public:
  explicit SequenceRandom(unsigned long long seed) : state_(seed) {}
  std::size_t below(std::size_t n) override {
    // The unsigned product wraps modulo 2^64, so one seed gives one fixed sequence. The low bits
    // of such a generator repeat soon, so the result is taken from the top 31 bits; n must not be
    // 0.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>((state_ >> 33) % n);
  }

 private:
  unsigned long long state_;
};

class SyncDevice {
 public:
  static constexpr const char* kSavePath = "/data/savedata.ini";

  SyncDevice(FakeWebDav& server, FakeLoop& loop) : SyncDevice(server, loop, std::random_device{}()) {}
  SyncDevice(FakeWebDav& server, FakeLoop& loop, unsigned long long seed)
      : random(seed), http(server, loop),
        engine({http, listing, save, clock, random,
                [&loop](double s, std::function<void()> f) { loop.after(s, std::move(f)); }}),
        link{server.user_folder(), FakeWebDav::kUser}, loop_(loop) {}

  korvana::testing::SimulatedDisk disk;
  korvana::testing::FaultyFileSystem counted{disk};
  storage::IniFile save{counted, kSavePath};
  TestClock clock;
  SequenceRandom random;
  SequenceRandom day_ids{std::random_device{}()};  // apart from `random`, which the engine draws from
  FakeHttpClient http;
  dav_xml::ExpatMultistatusReader listing;
  SyncEngine engine;
  Link link;

  // One whole sync, the loop run until it is over.
  platform::Result<Summary> sync(const std::string& password = FakeWebDav::kPassword) {
    std::optional<platform::Result<Summary>> out;
    const bool started = engine.start(link, password, [&](platform::Result<Summary> r) { out = std::move(r); });
    if (!started) return platform::Status(platform::Status::Code::Other, "not started");
    loop_.run();
    if (!out) return platform::Status(platform::Status::Code::Other, "never finished");
    return std::move(*out);
  }

  // A training day as the app records it: its sets added to "Total", its record, id and time.
  void train(const std::string& date, int reps, double minutes_later = 60) {
    clock.time += minutes_later * 60;
    save::SaveFile file(save);
    const double day = file.read(save::keys::kDay);
    const std::string key = *save::day_key(day);
    file.write(save::keys::kTotal, file.read(save::keys::kTotal) + reps);
    file.write(save::keys::kDay, day + 1);
    file.write_date(key, date);
    file.write_dailytotal(key, reps);
    save::write_day_identity(file, key, save::new_day_id(day_ids, clock.time), clock.time);
  }
  void set(const save::SyncedKey& key, double value) {
    clock.time += 60;
    save::SaveFile file(save);
    save::write_stamped(file, key, value, clock.time);
  }
  double read(const save::SyncedKey& key) {
    save::SaveFile file(save);
    return file.read(key);
  }
  double read(const save::NumberKey& key) {
    save::SaveFile file(save);
    return file.read(key);
  }
  std::string dates() {
    save::SaveFile file(save);
    std::string out;
    const double days = file.read(save::keys::kDay);
    for (double d = 0; d < days; ++d) {
      const std::string key = *save::day_key(d);
      // Appended piece by piece: GCC 12 at -O3 takes a chain of string + for overlapping copies.
      if (!out.empty()) out += ' ';
      out += file.read_date(key);
      out += ':';
      out += storage::format_number(file.read_dailytotal(key));
    }
    return out;
  }
  std::string bytes() const { return disk.file(kSavePath).value_or(""); }
  std::string device_id() const { return std::string(save.text("Sync", "Device").value_or("")); }
  int save_writes() const { return counted.count(korvana::testing::FaultyFileSystem::kNewFile); }

 private:
  FakeLoop& loop_;
};

}  // namespace korvana::sync::testing
