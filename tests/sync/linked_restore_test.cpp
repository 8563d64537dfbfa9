// A restore on a linked device is a merge stamped with the backup's export time.

#include "sync/linked_restore.h"

#include <gtest/gtest.h>

#include "backup/json_backup.h"
#include "backup/preview.h"
#include "backup/restore.h"
#include "support/simulated_disk.h"
#include "sync/local_state.h"

namespace korvana::sync {
namespace {

constexpr platform::DateTime kNow = 1738404000;  // 2025-02-01T10:00:00Z

constexpr std::string_view kHere =
    "[save1]\nProgress=311\nFirsttime=0\nTotal=10\nDay=1\n[Date]\n0=\"5/2/2025\"\n[Dailytotal]\n0=10\n"
    "[Dayid]\n0=\"here\"\n[Daytime]\n0=1738756800\n[Sync]\nDevice=\"me\"\nClock=2000000\n"
    "[Syncstamp]\nProgress=2000000\nFirsttime=1500000\n";
// A backup's save: a day this device lacks, another code, and no stamps (an older release).
constexpr std::string_view kBackup =
    "[save1]\nProgress=523\nFirsttime=0\nTotal=12\nDay=1\n[Date]\n0=\"1/2/2025\"\n[Dailytotal]\n0=12\n";

TEST(LinkedRestore, AddsTheDaysAndWinsOnlyOverOlderChanges) {
  struct Case {
    std::string name;
    std::optional<double> exported;  // seconds
    double progress;
  };
  const Case cases[] = {
      {"exported before the change here", 1000, 311},
      {"exported after it", 3000, 523},
      {"a plain save file, with no export time", std::nullopt, 311},
  };
  for (const Case& c : cases) {
    korvana::testing::SimulatedDisk disk;
    disk.put("/d/savedata.ini", std::string(kHere));
    storage::IniFile store(disk, "/d/savedata.ini");
    storage::IniDocument backup;
    ASSERT_TRUE(backup.parse(kBackup));
    merge_backup(store, backup, c.exported, kNow);
    const SyncState s = state_of_save(store.document(), kNow);
    EXPECT_EQ(s.values.at("Progress").value, c.progress) << c.name;
    ASSERT_EQ(s.days.size(), 2u) << c.name;
    EXPECT_EQ(s.days[0].id, "1/2/2025#0#12") << c.name;
    EXPECT_EQ(s.days[1].id, "here") << c.name;
    EXPECT_EQ(store.document().number("save1", "Total"), 22) << c.name;
    EXPECT_EQ(s.device, "me") << c.name;
  }
}

// The export time the merge is stamped with comes from the backup itself.
TEST(LinkedRestore, ARestoreKnowsWhenItsBackupWasExported) {
  storage::IniDocument doc;
  ASSERT_TRUE(doc.parse(kBackup));
  const auto json = backup::read_restore(backup::export_json(doc, "2025-02-01T10:00:00"));
  ASSERT_TRUE(json) << json.message();
  EXPECT_EQ(json->exported, platform::parse_iso_local("2025-02-01T10:00:00"));
  const auto plain = backup::read_restore(kBackup);
  ASSERT_TRUE(plain) << plain.message();
  EXPECT_EQ(plain->exported, std::nullopt);
}

// The restore a device gets: merged when it is linked, in the file's place when not; the file as
// it was is kept either way.
TEST(LinkedRestore, ARestoreMergesOnALinkedDeviceAndReplacesElsewhere) {
  storage::IniDocument doc;
  ASSERT_TRUE(doc.parse(kBackup));
  const backup::Restore restore{doc, backup::preview_of(doc), 3000};
  const std::string linked = std::string(kHere) + "[Synclink]\nServer=\"https://dav.example/\"\nUser=\"ann\"\n";
  struct Case {
    std::string name;
    std::string here;
    std::size_t days;
  };
  for (const Case& c : {Case{"linked", linked, 2}, Case{"not linked", std::string(kHere), 1}}) {
    korvana::testing::SimulatedDisk disk;
    disk.put("/d/savedata.ini", c.here);
    storage::IniFile store(disk, "/d/savedata.ini");
    std::string copy;
    ASSERT_TRUE(restore_here(store, restore, kNow, &copy).is_ok()) << c.name;
    EXPECT_EQ(copy, "/d/savedata.ini.before-import-1") << c.name;
    EXPECT_EQ(disk.file(copy), c.here) << c.name;
    EXPECT_EQ(state_of_save(store.document(), kNow).days.size(), c.days) << c.name;
    EXPECT_EQ(restore_merges(store), c.name == "linked") << c.name;
  }
}

// A restore by replacement takes the history, not the device: no link, no device id; what the
// device counted beyond its days and its day under way becomes its counter.
TEST(LinkedRestore, ARestoredCopyKeepsNeitherTheLinkNorTheDeviceId) {
  korvana::testing::SimulatedDisk disk;
  storage::IniFile store(disk, "/d/savedata.ini");
  storage::IniDocument backup;
  ASSERT_TRUE(backup.parse(std::string(kHere) +
                           "[save1]\nTotal=25\n[Dayunderway]\nReps=5\n[Synccounters]\nother=4\n"
                           "[Synclink]\nServer=\"https://dav.example/\"\nUser=\"ann\"\n"));
  ASSERT_TRUE(backup::apply_restore(store, backup).is_ok());
  const auto& doc = store.document();
  EXPECT_FALSE(doc.text("Sync", "Device"));
  EXPECT_FALSE(doc.text("Synclink", "Server"));
  EXPECT_FALSE(doc.text("Synclink", "User"));
  EXPECT_EQ(doc.number("Synccounters", "me"), 25 - 10 - 5 - 4);
  EXPECT_EQ(doc.text("Dayid", "0"), "here");
}

}  // namespace
}  // namespace korvana::sync
