/*
 * Checks how failed saves are reported to the user and retried. A change is written as soon as its
 * view closes, and the health object looks at the store's state when check() is called, announces
 * a transition through its callback and retries when the time has come. The tests drive this with
 * a clock moved by hand and a file system that fails on demand, counting renames as write
 * attempts.
 */
#include "save/storage_health.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/save_file.h"
#include "storage/posix_file_system.h"
#include "support/file_system_doubles.h"

namespace korvana::save {
namespace {

using testing::FaultyFileSystem;
using testing::TempDir;

// Time stands still unless a test changes t, so retry times can be hit exactly.
struct ManualClock final : platform::Clock {
  platform::DateTime t = 1738404000;
  platform::DateTime now() const override { return t; }
};

class StorageHealthTest : public ::testing::Test {
 protected:
  StorageHealthTest() {
    // Logs one entry per notification, so a failure announced twice would appear twice.
    health.on_change([this](const StorageHealth& h) {
      events.push_back(h.failing() ? std::string(h.reason()) : "ok");
    });
  }
  // One handler's change, as a screen makes it.
  void change(double total) {
    // The write happens when save goes out of scope at the end of this function, before any
    // health.check().
    SaveFile save(store);
    save.write(keys::kTotal, total);
  }
  // Failed renames count too, so this is the number of attempts.
  int writes() const { return fs.count(FaultyFileSystem::kRename); }

  // Each member is built from earlier ones: store needs fs and dir, and health needs store and
  // clock. Keep this order.
  TempDir dir;
  FaultyFileSystem fs{storage::posix_file_system()};
  storage::IniFile store{fs, dir.file(std::string(kFileName))};
  ManualClock clock;
  StorageHealth health{store, clock};
  std::vector<std::string> events;
};

TEST_F(StorageHealthTest, FailureIsToldOnceAndRetriedEveryTenSecondsUntilAWriteSucceeds) {
  fs.fail[FaultyFileSystem::kRename] = true;
  change(10);
  health.check();
  EXPECT_EQ(events, std::vector<std::string>{"The storage is full."});

  // No write without a change or the timer, however often screens open the file.
  fs.reset_counts();
  // 36 steps of 0.25 s make 9 s, just short of the retry, although the store still holds the
  // unsaved 10.
  for (int i = 0; i < 36; ++i) {
    { SaveFile look(store); }
    clock.t += 0.25;
    health.check();
  }
  EXPECT_EQ(writes(), 0);

  change(20);  // a change is tried at once
  EXPECT_EQ(writes(), 1);
  // The failed write at 9 s did not restart the timer, so the retry still comes at 10 s. The next
  // is due at 20 s: nothing happens at 19.5 s, and the write at 20 s succeeds.
  clock.t += 1;  // 10 s after the first failure
  health.check();
  EXPECT_EQ(writes(), 2);
  clock.t += 9.5;
  health.check();
  EXPECT_EQ(writes(), 2);

  fs.fail[FaultyFileSystem::kRename] = false;
  clock.t += 0.5;
  health.check();
  EXPECT_EQ(events, (std::vector<std::string>{"The storage is full.", "ok"}));
  EXPECT_FALSE(health.failing());
  // A separate store on the real file system shows that the retry saved the latest value, 20, and
  // not the 10 that failed first.
  storage::IniFile fresh(storage::posix_file_system(), store.path());
  fresh.open();
  EXPECT_EQ(fresh.number(keys::kTotal.section, keys::kTotal.name), 20);
}

TEST_F(StorageHealthTest, AClockThatGoesBackwardsDoesNotStopTheRetries) {
  fs.fail[FaultyFileSystem::kSyncDir] = true;
  change(10);
  health.check();
  fs.fail[FaultyFileSystem::kSyncDir] = false;
  // The time since the failure is now -3600 s. Waiting for it to reach 10 s would hold up saving
  // for over an hour, so the retry must come at once.
  clock.t -= 3600;
  health.check();
  EXPECT_FALSE(health.failing());
}

// Another copy of the app holds the storage: told at once, and not tried again, as no retry
// changes that; the strip goes once the copy takes over.
TEST_F(StorageHealthTest, StorageHeldElsewhereIsToldAndNotRetried) {
  change(10);
  // The loss is reported to the store by hand, so no second copy has to run.
  store.write_lost({platform::Status::Code::InUse, "another tab holds the save file"});
  health.check();
  EXPECT_EQ(events, std::vector<std::string>{"Korvana is open in another tab;\r\nthis tab does not save."});
  EXPECT_FALSE(health.retrying());
  fs.reset_counts();
  for (int i = 0; i < 3; ++i) {
    clock.t += kRetrySeconds;
    health.check();
  }
  // Counts every file system call, not just renames: the store must leave the other copy's files
  // alone.
  EXPECT_EQ(fs.total_calls(), 0);

  // Dropping the changes also clears the lost state, which the next check announces as "ok".
  store.discard_changes();
  health.check();
  EXPECT_EQ(events.back(), "ok");
}

TEST_F(StorageHealthTest, ReasonsInPlainWords) {
  const struct {
    int err;
    const char* words;
  } cases[] = {{ENOSPC, "The storage is full."},
               {EROFS, "The storage is read-only."},
               {EACCES, "Korvana is not allowed to store data here."},
               {EIO, "The storage reported an error."},
               {ENOTDIR, "The data folder cannot be written to."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    // The operation text "rename x" must not appear in what the user reads.
    EXPECT_EQ(plain_reason(platform::Status::from_errno(c.err, "rename x")), c.words);
  }
}

}  // namespace
}  // namespace korvana::save
