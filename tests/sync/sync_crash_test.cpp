// A kill at each storage operation of a sync: `korvana --sync` on a save file on the simulated
// disk, against a real nginx, with the power cut (or the process killed) after each single
// storage operation in turn. What is left is always a whole save file, the old one or the
// merged one, and the next sync completes the merge.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "desktop/sync_commands.h"
#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "support/file_system_doubles.h"
#include "support/simulated_disk.h"
#include "sync/dav_server.h"
#include "sync/sync_device_program.h"

namespace korvana {
namespace {

using testing::DavServer;
using testing::SimulatedDisk;
using PowerCut = SimulatedDisk::PowerCut;

class KeptPasswords final : public platform::PasswordStore {
 public:
  platform::Result<std::string> find(const platform::Account& a) override {
    const auto it = kept_.find(a.server + " " + a.user);
    if (it == kept_.end()) return platform::Status(platform::Status::Code::NotFound, "none");
    return it->second;
  }
  platform::Status keep(const platform::Account& a, std::string_view password) override {
    kept_[a.server + " " + a.user] = std::string(password);
    return platform::Status::ok();
  }
  platform::Status forget(const platform::Account& a) override {
    kept_.erase(a.server + " " + a.user);
    return platform::Status::ok();
  }
  std::string notice() const override { return {}; }

 private:
  std::map<std::string, std::string> kept_;
};

class FixedClock final : public platform::Clock {
 public:
  platform::DateTime now() const override { return 1766570400; }  // 2026-12-24T10:00:00Z
};

const std::string kPath = "/data/savedata.ini";

struct Device {
  KeptPasswords passwords;
  FixedClock clock;
};

int sync_on(platform::FileSystem& fs, Device& device, std::string* said = nullptr) {
  std::ostringstream out, err;
  const desktop::SyncCommand command{fs, "/data", "", device.passwords, device.clock};
  const int status = desktop::run_sync(command, out, err);
  if (said) *said = out.str() + err.str();
  return status;
}

std::set<std::string> dates_in(const std::string& save) {
  storage::IniDocument doc;
  EXPECT_TRUE(doc.parse(save));
  std::set<std::string> dates;
  const auto day = doc.number("save1", "Day");
  for (int i = 0; day && i < *day; ++i) {
    if (auto d = doc.text("Date", std::to_string(i))) dates.insert(std::string(*d));
  }
  return dates;
}

TEST(SyncCrash, AKillAtAnyStorageOperationLeavesAWholeSaveFileAndTheNextSyncCompletesTheMerge) {
  DavServer server(testing::DavProgram::Nginx);
  ASSERT_TRUE(server.up()) << server.log();
  testing::ProgramDevice laptop("laptop");  // another device's two days wait on the server
  laptop.add_days({{"18/12/2026", 8}, {"19/12/2026", 9}});
  ASSERT_EQ(laptop.link(server.url()).status, 0);

  const std::string start = "[save1]\nProgress=111\nTotal=10\nDay=1\nFirsttime=0\n\n"
                            "[Date]\n0=\"20/12/2026\"\n\n[Dailytotal]\n0=10\n\n"
                            "[Sync]\nDevice=\"0123456789abcdef0123456789abcdef\"\n\n"
                            "[Synclink]\nServer=\"" + server.url() + "\"\nUser=\"anna\"\n";
  const std::set<std::string> all = {"18/12/2026", "19/12/2026", "20/12/2026"};
  Device device;
  ASSERT_TRUE(device.passwords.keep({server.url(), DavServer::kUser}, DavServer::kPassword).is_ok());

  SimulatedDisk reference = SimulatedDisk::with_files({{kPath, start}});
  testing::FaultyFileSystem logged(reference);
  std::string said;
  ASSERT_EQ(sync_on(logged, device, &said), 0) << said;
  ASSERT_EQ(dates_in(*reference.file(kPath)), all);
  const int operations = logged.total_calls();
  ASSERT_GT(operations, 4) << "the sync read and wrote the save file";


  int points = 0;
  for (int k = 1; k <= operations; ++k) {
    for (const PowerCut mode : {PowerCut::kProcessKilled, PowerCut::kLoseUnsynced, PowerCut::kTornUnsynced}) {
      SCOPED_TRACE("cut after operation " + std::to_string(k) + ": " + logged.log[k - 1] + ", mode " +
                   std::to_string(static_cast<int>(mode)));
      SimulatedDisk disk = SimulatedDisk::with_files({{kPath, start}});
      disk.cut_power_after(k, mode);
      (void)sync_on(disk, device);
      // Later runs find this device's file on the server already and may make one operation
      // fewer; a cut after their last one leaves the disk as the run did.
      SimulatedDisk after = disk.survivor() ? *disk.survivor() : disk;
      const std::optional<std::string> found = after.file(kPath);
      ASSERT_TRUE(found.has_value()) << "the save file is never lost";
      const std::set<std::string> dates = dates_in(*found);
      EXPECT_TRUE(*found == start || dates == all) << *found;

      ASSERT_EQ(sync_on(after, device, &said), 0) << said;
      EXPECT_EQ(dates_in(*after.file(kPath)), all);
      ++points;
    }
  }
  RecordProperty("crash_points", points);
}

}  // namespace
}  // namespace korvana
