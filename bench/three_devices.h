#pragma once
// The sync benchmarks' three devices with 1,000 training days each: this device's save file
// with its own days, and the device files of the two others as their syncs left them in the
// folder.

#include <string>

#include "sync/device_file.h"
#include "sync/sync_device.h"

namespace korvana::bench {

constexpr int kDays = 1000;

inline std::string date_of(int k) {
  return std::to_string(k % 28 + 1) + "/" + std::to_string(k / 28 % 12 + 1) + "/" + std::to_string(2025 + k / 336);
}

// This device's save file: 1,000 days trained one a day, not yet synced.
inline std::string own_save_file() {
  sync::testing::FakeLoop loop;
  sync::testing::FakeWebDav unused(sync::testing::DavKind::Strict, loop);
  sync::testing::SyncDevice here(unused, loop);
  for (int k = 0; k < kDays; ++k) here.train(date_of(k), 10 + k % 290, 24 * 60);
  return here.bytes();
}

inline sync::SyncState other_device(const std::string& id, double offset) {
  sync::SyncState s;
  s.device = id;
  for (int k = 0; k < kDays; ++k) {
    s.days.push_back(
        sync::Day{id + "-" + std::to_string(k), date_of(k), 10.0 + k % 290, 1738404000 + k * 86400.0 + offset});
  }
  s.values["Progress"] = {213, {1738404000000 + offset, id}};
  s.counters[id] = 50;
  return s;
}

// The two other devices' ids and their files.
inline constexpr const char* kOtherDevices[] = {"b0b0", "c0c0"};
inline std::string other_device_file(const std::string& id) { return sync::write_device_file(other_device(id, 1800)); }

}  // namespace korvana::bench
