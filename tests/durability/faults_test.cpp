// Faults that are not crashes: a full disk, an I/O error, a read-only file system or a refused
// permission in the middle of a write or a reset. The old file stays intact (also through a
// power loss right after), the values stay in memory, the next close writes them again from
// memory, and the app keeps working.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "save/save_file.h"
#include "save/sync_marks.h"
#include "support/file_system_doubles.h"
#include "support/simulated_disk.h"

namespace korvana {
namespace {

using storage::IniFile;
using platform::Status;
using save::SaveFile;
using testing::FaultyFileSystem;
using testing::SimulatedDisk;
using Op = FaultyFileSystem::Op;

const std::string kPath = "/data/savedata.ini";
const std::string kOld = "[save1]\nTotal=20\nDay=2\n\n[Date]\n0=\"20/12/2026\"\n1=\"21/12/2026\"\n";

struct Errno {
  int err;
  Status::Code code;
};
const Errno kErrors[] = {
    {ENOSPC, Status::Code::NoSpace},
    {EIO, Status::Code::IoError},
    {EROFS, Status::Code::ReadOnly},
    {EACCES, Status::Code::PermissionDenied},
};

// What a power loss right now would leave of the save file.
std::optional<std::string> after_power_loss(const SimulatedDisk& disk) {
  SimulatedDisk copy = disk;
  copy.cut_power(SimulatedDisk::PowerCut::kLoseUnsynced);
  return copy.file(kPath);
}

// The save file with two days on the simulated disk, reached through the fault injector.
struct OldFile {
  SimulatedDisk disk = SimulatedDisk::with_files({{kPath, kOld}});
  FaultyFileSystem fs{disk};
  IniFile store{fs, kPath};
};

std::vector<std::string> full_write() {
  return {"new " + kPath + ".tmp", "append", "sync", "close",
          "rename " + kPath + ".tmp " + kPath, "sync_dir /data", "stamp " + kPath};
}

TEST(WriteFaults, OldFileStaysAndTheNextCloseWritesAgainFromMemory) {
  const Op ops[] = {Op::kNewFile, Op::kAppend, Op::kSync, Op::kClose, Op::kRename};
  for (const Op op : ops) {
    for (const Errno& e : kErrors) {
      SCOPED_TRACE(::testing::Message() << "operation " << op << ", errno " << e.err);
      OldFile old;
      auto& [disk, fs, store] = old;
      store.open();
      store.set_number("save1", "Total", 23);
      fs.fail_nth(op, 1, e.err);
      const Status failed = store.close();
      EXPECT_EQ(failed.code(), e.code);
      EXPECT_NE(failed.message().find(": "), std::string::npos) << failed.message();

      EXPECT_EQ(disk.file(kPath), kOld);
      EXPECT_EQ(after_power_loss(disk), kOld);
      EXPECT_EQ(disk.file(kPath + ".tmp"), std::nullopt);
      EXPECT_EQ(store.number("save1", "Total"), 23);

      // The app goes on: the next handler reads the value from memory and adds to it; its close
      // writes a whole new file (a failed flush is not retried on the old one).
      {
        SaveFile file(store);
        file.write(save::keys::kTotal, file.read(save::keys::kTotal) + 4);
        fs.reset_counts();
      }
      EXPECT_EQ(fs.log, full_write());
      const std::string expected =
          "[save1]\nTotal=27\nDay=2\n\n[Date]\n0=\"20/12/2026\"\n1=\"21/12/2026\"\n";
      EXPECT_EQ(disk.file(kPath), expected);
      EXPECT_EQ(after_power_loss(disk), expected);
    }
  }
}

TEST(WriteFaults, FailingFromThenOnKeepsEveryValueUntilTheDiskRecovers) {
  for (const Errno& e : kErrors) {
    SCOPED_TRACE(e.err);
    OldFile old;
    auto& [disk, fs, store] = old;
    fs.fail_nth(Op::kAppend, 1, e.err, FaultyFileSystem::Repeat::kFromThenOn);
    // A whole training day on a full disk: every close fails, nothing reaches the file.
    for (const double reps : {3.0, 4.0, 3.0}) {
      SaveFile file(store);
      file.write(save::keys::kTotal, file.read(save::keys::kTotal) + reps);
    }
    {
      SaveFile file(store);
      file.write(save::keys::kDay, file.read(save::keys::kDay) + 1);
      file.write_date("2", "22/12/2026");
    }
    EXPECT_EQ(fs.count(Op::kAppend), 4);
    EXPECT_EQ(disk.file(kPath), kOld);
    EXPECT_EQ(after_power_loss(disk), kOld);

    fs.clear_faults();  // space again
    { SaveFile file(store); }  // a handler that changes nothing does not retry a failed write
    EXPECT_EQ(fs.count(Op::kAppend), 4);
    ASSERT_TRUE(store.close().is_ok());  // the retry, on StorageHealth's timer
    IniFile later(disk, kPath);
    const SaveFile file(later);
    EXPECT_EQ(file.read(save::keys::kTotal), 30);
    EXPECT_EQ(file.read(save::keys::kDay), 3);
    EXPECT_EQ(file.read_date("1"), "21/12/2026");
    EXPECT_EQ(file.read_date("2"), "22/12/2026");
  }
}

TEST(WriteFaults, FolderSyncFailureLeavesOldOrNewAndWritesAgain) {
  OldFile old;
  auto& [disk, fs, store] = old;
  store.open();
  store.set_number("save1", "Total", 23);
  fs.fail_nth(Op::kSyncDir, 1, EIO);
  EXPECT_EQ(store.close().code(), Status::Code::IoError);
  const std::string written = *disk.file(kPath);
  EXPECT_NE(written, kOld);  // in place, but its durability is unknown
  EXPECT_EQ(after_power_loss(disk), kOld);
  store.open();
  fs.reset_counts();
  EXPECT_TRUE(store.close().is_ok());
  EXPECT_EQ(fs.log, full_write());
  EXPECT_EQ(after_power_loss(disk), written);
}

TEST(ResetFaults, AFailedResetLeavesTheWholeFile) {
  const Op ops[] = {Op::kRemove, Op::kSyncDir};
  for (const Op op : ops) {
    for (const Errno& e : kErrors) {
      SCOPED_TRACE(::testing::Message() << "operation " << op << ", errno " << e.err);
      OldFile old;
      auto& [disk, fs, store] = old;
      { const SaveFile file(store); }
      // The first removal is of the leftover temporary file, which is not there.
      fs.fail_nth(op, op == Op::kRemove ? 2 : 1, e.err);
      EXPECT_EQ(save::delete_save_file(store).code(), e.code);
      // Either the file is gone, or it is there whole: never a part of it.
      for (const auto& found : {disk.file(kPath), after_power_loss(disk)}) {
        EXPECT_TRUE(!found || *found == kOld);
      }
      // The restarted app reads whatever is there, whole, and keeps working.
      IniFile restarted(disk, kPath);
      SaveFile file(restarted);
      EXPECT_EQ(file.read(save::keys::kDay), disk.file(kPath) ? 2 : 0);
      save::write_stamped(file, save::keys::kProgress, 112, 0);
    }
  }
}

}  // namespace
}  // namespace korvana

namespace korvana {
namespace {

// A restore replaces the file only once the copy of the old one is on the disk: whichever
// operation fails, the file is the old one, or the new one with the durable copy beside it.
TEST(RestoreFaults, TheOldFileIsKeptUntilItsCopyIsDurable) {
  const std::string restored = "[save1]\nTotal=99\n";
  storage::IniDocument doc;
  ASSERT_TRUE(doc.parse(restored));
  const Op ops[] = {Op::kRead, Op::kStamp, Op::kNewFile, Op::kAppend, Op::kSync,
                    Op::kClose, Op::kRename, Op::kSyncDir};
  for (const Op op : ops) {
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(::testing::Message() << "operation " << op << ", call " << n);
      OldFile old;
      auto& [disk, fs, store] = old;
      fs.fail_nth(op, n, EIO);
      std::string copy;
      const Status status = store.replace(doc, "before-import", &copy);
      SimulatedDisk after = disk;
      after.cut_power(SimulatedDisk::PowerCut::kLoseUnsynced);
      const auto file = after.file(kPath);
      ASSERT_TRUE(file == kOld || file == restored) << file.value_or("(none)");
      if (file == restored) {
        EXPECT_EQ(after.file(kPath + ".before-import-1"), kOld);
      }
      if (status.is_ok()) {
        EXPECT_EQ(copy, kPath + ".before-import-1");
        EXPECT_EQ(disk.file(kPath), restored);
      }
    }
  }
}

}  // namespace
}  // namespace korvana
