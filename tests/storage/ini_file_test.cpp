/*
 * Drives an IniFile through open, changes and close in a real temporary folder, and checks both
 * what it holds in memory and what reaches the disk. The fixture's file system double logs and
 * counts the calls made through it and fails the operations a test marks, so a test can state
 * which disk work a step costs. An open stamps the file and reads it again only if the stamp
 * differs; a close writes only when something is owed. Changes a close could not write stay owed
 * to the next one. A second store with empty memory often confirms what was saved.
 */
#include "storage/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "storage/ini_document.h"
#include "storage/posix_file_system.h"
#include "support/file_system_doubles.h"

namespace korvana::storage {

using platform::Status;
using platform::kMaxReadBytes;

namespace {

using testing::FaultyFileSystem;
using testing::read_all;
using testing::TempDir;
using testing::write_all;
using namespace std::string_literals;

class IniFileTest : public ::testing::Test {
 protected:
  // Declared before `path`, whose initializer calls dir.file(); members are built in the order of
  // their declaration.
  TempDir dir;
  FaultyFileSystem fs{posix_file_system()};
  std::string path = dir.file("savedata.ini");

  // What a later run of the app, with nothing in memory, reads from the disk.
  std::optional<double> fresh_number(std::string_view section, std::string_view key) {
    // Reads through the plain file system, so the check adds nothing to fs.log and is not hit by a
    // failure still set in fs.fail.
    IniFile other(posix_file_system(), path);
    other.open();
    return other.number(section, key);
  }
  std::optional<std::string> fresh_text(std::string_view section, std::string_view key) {
    IniFile other(posix_file_system(), path);
    other.open();
    const auto t = other.text(section, key);
    // The text is copied into a string of its own, because `other` is destroyed at the return and
    // its values with it.
    return t ? std::optional<std::string>(std::string(*t)) : std::nullopt;
  }
  bool tmp_exists() const { return std::filesystem::exists(path + ".tmp"); }
};

TEST_F(IniFileTest, MissingFileOpensEmptyAndUnchangedCloseTouchesNothing) {
  IniFile store(fs, path);
  store.open();
  EXPECT_EQ(store.number("save1", "Progress"), std::nullopt);
  EXPECT_EQ(store.text("Date", "0"), std::nullopt);
  // The log is compared only after this close, so its two entries, both from the open, also show
  // that closing an unchanged store makes no call.
  EXPECT_TRUE(store.close().is_ok());
  // The first open of a missing file also looks for a leftover temporary file.
  EXPECT_EQ(fs.log, (std::vector<std::string>{"stamp " + path, "read " + path + ".tmp"}));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(IniFileTest, WritesAtomicallyThenUnchangedOpenIsOneMetadataCheck) {
  IniFile store(fs, path);
  store.open();
  store.set_number("save1", "Progress", 833);
  store.set_text("Date", "0", "5/3/2024");
  // Clears the log as well as the counts, so the list below holds the calls of the close alone.
  fs.reset_counts();
  ASSERT_TRUE(store.close().is_ok());
  // The order is the guarantee. The data is synced under the temporary name before the rename, so
  // an interruption leaves either the old file or the complete new one; the folder is synced after
  // it to make the new name last. The final stamp lets the next open recognise the store's own
  // write and skip the read.
  const std::vector<std::string> expected = {
      "new " + path + ".tmp",   "append", "sync", "close", "rename " + path + ".tmp " + path,
      "sync_dir " + dir.path(), "stamp " + path,
  };
  EXPECT_EQ(fs.log, expected);
  EXPECT_FALSE(tmp_exists());
  EXPECT_EQ(read_all(path), "[save1]\nProgress=833\n\n[Date]\n0=\"5/3/2024\"\n");

  // Open, read and close with nothing changed: one stamp, no read, no write.
  for (int i = 0; i < 3; ++i) {
    fs.reset_counts();
    store.open();
    EXPECT_EQ(store.number("save1", "Progress"), 833);
    EXPECT_EQ(store.text("Date", "0"), "5/3/2024");
    EXPECT_TRUE(store.close().is_ok());
    EXPECT_EQ(fs.log, std::vector<std::string>{"stamp " + path});
  }
  // Writing a value equal to the stored one is no change either.
  fs.reset_counts();
  store.open();
  store.set_number("save1", "Progress", 833);
  EXPECT_TRUE(store.close().is_ok());
  // The one call is the stamp of the open. Setting 833 over 833 leaves nothing owed, so the close
  // adds none.
  EXPECT_EQ(fs.total_calls(), 1);
}

// A copy of the document worked out elsewhere goes in as a whole, while changes() says the file
// is as copied; the count grows only when the copy in memory changes.
TEST_F(IniFileTest, ADocumentWorkedOutFromACopyTakesThePlaceOfTheFilesAndIsWritten) {
  write_all(path, "[save1]\nDay=2\n");
  IniFile store(fs, path);
  store.open();
  // Taken after the open, so that the count already covers the reading of the file.
  const std::uint64_t read = store.changes();
  store.set_number("save1", "Day", 2);
  EXPECT_EQ(store.changes(), read) << "a set that changes nothing";
  IniDocument copy = store.document();
  copy.set_number("save1", "Day", 3);
  copy.set_text("Date", "2", "3/2/2025");
  store.open();
  // An equal count here means the file still is what `copy` was made from, so replacing the whole
  // document cannot drop someone else's change.
  EXPECT_EQ(store.changes(), read) << "an open of an unchanged file";
  store.set_document(std::move(copy));
  EXPECT_GT(store.changes(), read);
  ASSERT_TRUE(store.close().is_ok());
  EXPECT_EQ(fresh_number("save1", "Day"), 3);
  EXPECT_EQ(fresh_text("Date", "2"), "3/2/2025");
  const std::uint64_t written = store.changes();
  store.set_number("save1", "Day", 4);
  EXPECT_GT(store.changes(), written);
}

TEST_F(IniFileTest, ExistingFileIsReadOnceThenKeptInMemory) {
  write_all(path, "[save1]\nDay=4\n");
  IniFile store(fs, path);
  store.open();
  EXPECT_EQ(store.number("save1", "Day"), 4);
  EXPECT_EQ(fs.count(FaultyFileSystem::kRead), 1);
  for (int i = 0; i < 5; ++i) store.open();
  EXPECT_EQ(fs.count(FaultyFileSystem::kRead), 1);
  // Six stamps are the first open plus the five in the loop; only the first was followed by a
  // read.
  EXPECT_EQ(fs.count(FaultyFileSystem::kStamp), 6);
}

TEST_F(IniFileTest, ValuesReadBackInALaterRun) {
  const double numbers[] = {833, 0, 123456, 0.1, 1e300, -5, 1738404000.5,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  // These texts hold what a bare key=value line could lose or misread: outer spaces, separators,
  // comment signs, a quote and a backslash, line breaks, bytes beyond ASCII. The empty text must
  // come back as a present value, not as nullopt.
  const std::string texts[] = {"5/3/2024", " a=b ; c # d ", "q\"\\", "l1\r\nl2",
                               "it\xE2\x80\x99s", ""};
  {
    IniFile store(posix_file_system(), path);
    store.open();
    for (std::size_t i = 0; i < std::size(numbers); ++i) store.set_number("N", std::to_string(i), numbers[i]);
    for (std::size_t i = 0; i < std::size(texts); ++i) store.set_text("T", std::to_string(i), texts[i]);
    ASSERT_TRUE(store.close().is_ok());
  }
  for (std::size_t i = 0; i < std::size(numbers); ++i) {
    SCOPED_TRACE(numbers[i]);
    const auto got = fresh_number("N", std::to_string(i));
    ASSERT_TRUE(got.has_value());
    // NaN is unequal even to itself, so EXPECT_EQ would fail on a value that was read back
    // correctly.
    if (std::isnan(numbers[i])) {
      EXPECT_TRUE(std::isnan(*got));
    } else {
      EXPECT_EQ(*got, numbers[i]);
    }
  }
  for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(fresh_text("T", std::to_string(i)), texts[i]);
}

TEST_F(IniFileTest, PicksUpChangesMadeByOthers) {
  IniFile store(fs, path);
  store.open();
  store.set_number("save1", "Day", 1);
  ASSERT_TRUE(store.close().is_ok());

  {  // another writer (a second store, as a later run would be)
    IniFile other(posix_file_system(), path);
    other.open();
    // Day=2 is as long as Day=1, so the file keeps its size and the stamp has to differ in
    // something else for the store to notice.
    other.set_number("save1", "Day", 2);
    ASSERT_TRUE(other.close().is_ok());
  }
  store.open();
  EXPECT_EQ(store.number("save1", "Day"), 2);

  // One byte longer than the file before it, so the stamp differs in size even if both writes fall
  // within one tick of the file clock.
  write_all(path, "[save1]\nDay=33\n");  // edited in place
  store.open();
  EXPECT_EQ(store.number("save1", "Day"), 33);

  std::filesystem::remove(path);  // deleted
  store.open();
  // A file that has gone counts as a change too: with nothing owed, the store forgets the values
  // it had read from it.
  EXPECT_EQ(store.number("save1", "Day"), std::nullopt);

  write_all(path, "[save1]\nDay=5\n");  // back again
  store.open();
  EXPECT_EQ(store.number("save1", "Day"), 5);
}

TEST_F(IniFileTest, FailedWriteKeepsOldFileAndValuesAndNextCloseWritesThem) {
  // The steps up to and including the rename, where a failure must leave the old file as it was.
  // The folder sync comes after the new file is in place, so it has a test of its own.
  const FaultyFileSystem::Op ops[] = {FaultyFileSystem::kNewFile, FaultyFileSystem::kAppend,
                                      FaultyFileSystem::kSync, FaultyFileSystem::kClose,
                                      FaultyFileSystem::kRename};
  for (const auto op : ops) {
    SCOPED_TRACE(op);
    // Each round uses the same path, so the file of the round before is removed first; on the
    // first round there is none, which is no error.
    std::filesystem::remove(path);
    IniFile store(fs, path);
    store.open();
    store.set_number("save1", "Day", 1);
    ASSERT_TRUE(store.close().is_ok());
    const std::string before = read_all(path);

    store.open();
    store.set_number("save1", "Day", 2);
    store.set_text("Date", "1", "6/3/2024");
    fs.fail[op] = true;
    const Status failed = store.close();
    EXPECT_EQ(failed.code(), Status::Code::NoSpace);
    EXPECT_FALSE(failed.message().empty());
    EXPECT_EQ(read_all(path), before);
    EXPECT_FALSE(tmp_exists());

    // Still there in memory, also through an open that finds the file unchanged.
    store.open();
    EXPECT_EQ(store.number("save1", "Day"), 2);
    EXPECT_EQ(store.close().code(), Status::Code::NoSpace);  // still owed, tried again

    fs.fail[op] = false;
    // The values are not set again: this close writes what the two failed ones still owed.
    store.open();
    EXPECT_TRUE(store.close().is_ok());
    EXPECT_EQ(fresh_number("save1", "Day"), 2);
    EXPECT_EQ(fresh_text("Date", "1"), "6/3/2024");
  }
}

TEST_F(IniFileTest, FolderSyncFailureWritesAgainNextTime) {
  IniFile store(fs, path);
  store.open();
  store.set_number("save1", "Day", 1);
  fs.fail[FaultyFileSystem::kSyncDir] = true;
  EXPECT_FALSE(store.close().is_ok());
  EXPECT_EQ(fresh_number("save1", "Day"), 1);  // renamed into place, durability unknown
  fs.fail[FaultyFileSystem::kSyncDir] = false;
  fs.reset_counts();
  store.open();
  EXPECT_EQ(fs.count(FaultyFileSystem::kRead), 0);  // the file in place is the one in memory
  EXPECT_TRUE(store.close().is_ok());
  // The rename is done again although the contents are the same, because the failed close could
  // not confirm that the first one would last.
  EXPECT_EQ(fs.count(FaultyFileSystem::kRename), 1);
}

TEST_F(IniFileTest, UnwrittenValuesStayOnTopOfAFileChangedByOthers) {
  IniFile store(fs, path);
  store.open();
  store.set_number("save1", "Day", 1);
  ASSERT_TRUE(store.close().is_ok());

  store.open();
  store.set_number("save1", "Day", 2);
  fs.fail[FaultyFileSystem::kRename] = true;
  ASSERT_FALSE(store.close().is_ok());

  write_all(path, "[save1]\nDay=1\nTotal=40\n");  // meanwhile, someone else adds a key
  // The stamp has changed, so the file is read anew and the unwritten values are laid over it key
  // by key: Total=40 comes from the file, Day=2 from memory in place of the file's 1.
  store.open();
  EXPECT_EQ(store.number("save1", "Total"), 40);
  EXPECT_EQ(store.number("save1", "Day"), 2);
  fs.fail[FaultyFileSystem::kRename] = false;
  EXPECT_TRUE(store.close().is_ok());
  EXPECT_EQ(fresh_number("save1", "Total"), 40);
  EXPECT_EQ(fresh_number("save1", "Day"), 2);
}

// A copy that could not write gives way to the file another writer left: nothing of its own is
// written over it afterwards.
TEST_F(IniFileTest, DiscardedChangesGiveWayToTheFileOnDisk) {
  IniFile store(fs, path);
  store.open();
  store.set_number("save1", "Day", 1);
  ASSERT_TRUE(store.close().is_ok());
  store.open();
  store.set_number("save1", "Day", 2);
  store.set_text("save1", "Mode", "easy");
  fs.fail[FaultyFileSystem::kRename] = true;
  ASSERT_FALSE(store.close().is_ok());
  fs.fail[FaultyFileSystem::kRename] = false;

  write_all(path, "[save1]\nDay=1\nTotal=40\n");  // the other writer's day
  // Must come before the open. Otherwise the open would lay Day=2 and Mode over the newly read
  // file, and the next close would write them.
  store.discard_changes();
  // The failure reported by the last close is dropped together with the changes it was about.
  EXPECT_TRUE(store.last_write().is_ok());
  store.open();
  EXPECT_EQ(store.number("save1", "Day"), 1);
  EXPECT_EQ(store.number("save1", "Total"), 40);
  EXPECT_FALSE(store.text("save1", "Mode"));
  fs.reset_counts();
  EXPECT_TRUE(store.close().is_ok());
  EXPECT_EQ(fs.total_calls(), 0) << "nothing owed, nothing written";
  EXPECT_EQ(read_all(path), "[save1]\nDay=1\nTotal=40\n");
}

TEST_F(IniFileTest, UnwritableFolderKeepsRunningOnMemory) {
  // A plain file in the middle of the path makes creating the folders fail for the superuser too,
  // which permission bits would not.
  write_all(dir.file("blocker"), "a plain file where a folder should be");
  IniFile store(posix_file_system(), dir.file("blocker/sub/savedata.ini"));
  for (int i = 0; i < 3; ++i) {
    store.open();
    store.set_number("save1", "Total", 10.0 * (i + 1));
    EXPECT_FALSE(store.close().is_ok());
    EXPECT_EQ(store.number("save1", "Total"), 10.0 * (i + 1));
  }
  EXPECT_FALSE(store.remove().is_ok());
}

TEST_F(IniFileTest, ReadOnlyFolderKeepsOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  IniFile store(posix_file_system(), path);
  store.open();
  store.set_number("save1", "Day", 1);
  ASSERT_TRUE(store.close().is_ok());
  // With 0500 the owner can still list and enter the folder but not create or rename in it, so the
  // new file cannot be made while the old one stays readable.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0500), 0);
  store.open();
  store.set_number("save1", "Day", 2);
  EXPECT_EQ(store.close().code(), Status::Code::PermissionDenied);
  EXPECT_EQ(store.number("save1", "Day"), 2);
  EXPECT_EQ(fresh_number("save1", "Day"), 1);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
  store.open();
  EXPECT_TRUE(store.close().is_ok());
  EXPECT_EQ(fresh_number("save1", "Day"), 2);
}

TEST_F(IniFileTest, CreatesMissingFolders) {
  // Changed before the store is built, and in the fixture's own member, so that fresh_number()
  // looks in the same place.
  path = dir.file("a/b/savedata.ini");
  IniFile store(fs, path);
  store.open();
  store.set_number("save1", "Day", 1);
  ASSERT_TRUE(store.close().is_ok());
  EXPECT_EQ(fs.count(FaultyFileSystem::kCreateDirs), 1);
  EXPECT_EQ(fresh_number("save1", "Day"), 1);
}

TEST_F(IniFileTest, RemoveDeletesFileAndMemory) {
  IniFile store(fs, path);
  store.open();
  store.set_number("save1", "Day", 3);
  ASSERT_TRUE(store.close().is_ok());

  store.open();
  store.set_number("save1", "Total", 9);  // not yet written: the removal drops it too
  EXPECT_TRUE(store.remove().is_ok());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(store.number("save1", "Day"), std::nullopt);
  fs.reset_counts();
  EXPECT_TRUE(store.close().is_ok());
  // Removal leaves nothing owed, so the close does not bring the file back, not even as an empty
  // one.
  EXPECT_EQ(fs.total_calls(), 0);

  // A second removal reports NotFound, but the store stays usable: the lines below open it, set a
  // value and write a new file.
  EXPECT_EQ(store.remove().code(), Status::Code::NotFound);
  store.open();
  EXPECT_EQ(store.number("save1", "Day"), std::nullopt);
  store.set_text("Date", "0", "1/1/2025");
  ASSERT_TRUE(store.close().is_ok());
  EXPECT_EQ(fresh_text("Date", "0"), "1/1/2025");
  EXPECT_EQ(fresh_number("save1", "Day"), std::nullopt);
}

TEST_F(IniFileTest, ReadErrorKeepsMemoryAndRetries) {
  IniFile store(fs, path);
  write_all(path, "[save1]\nDay=1\n");
  store.open();
  write_all(path, "[save1]\nDay=22\n");
  fs.fail[FaultyFileSystem::kRead] = true;
  fs.fail_errno = EIO;
  store.open();
  EXPECT_EQ(store.number("save1", "Day"), 1);
  fs.fail[FaultyFileSystem::kRead] = false;
  store.open();
  // A failed read must not count as having seen the file. Had the open kept the new stamp, this
  // one would find the file unchanged and Day would stay 1 instead of 22.
  EXPECT_EQ(store.number("save1", "Day"), 22);
}

TEST_F(IniFileTest, HostileFilesReadAsFarAsTheyMakeSense) {
  struct Case {
    const char* name;
    std::string contents;
  };
  // The s suffix on the first contents keeps its zero bytes; converted from a plain literal, the
  // string would end before its first character.
  const Case cases[] = {
      {"binary", "\0\xFF\xFE[\x01]=\0\n\n=\n[\n]\n"s},
      {"only newlines", std::string(100000, '\n')},
      {"only CRs", std::string(100000, '\r')},
      {"one endless line", std::string(3 << 20, 'k')},
      {"numbers", "[save1]\nDay=1e300\nTotal=-5\nProgress=NaN\nFirsttime=inf\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_all(path, c.contents);
    IniFile store(posix_file_system(), path);
    store.open();
    (void)store.number("save1", "Day");
    // Setting a value forces a write, so the store has to save whatever it made of the contents
    // and read it back.
    store.set_number("save1", "Marker", 1);
    ASSERT_TRUE(store.close().is_ok());
    EXPECT_EQ(fresh_number("save1", "Marker"), 1);
  }
  // Relies on "numbers" being the last case, as each case overwrites the same file. Its other
  // values survived the rewrite that added Marker.
  EXPECT_EQ(fresh_number("save1", "Day"), 1e300);
  EXPECT_EQ(fresh_number("save1", "Total"), -5);
}

TEST_F(IniFileTest, FileBeyondTheReadLimitKeepsItsCompleteLines) {
  // These two lines take 14 bytes, so the read ends 14 bytes short of the end of the run of # that
  // follows, and the second section is not reached.
  std::string contents = "[save1]\nDay=7\n";
  contents += std::string(kMaxReadBytes, '#');  // a comment line that crosses the limit
  contents += "\n[save1]\nTotal=9\n";
  write_all(path, contents);
  IniFile store(posix_file_system(), path);
  store.open();
  EXPECT_EQ(store.number("save1", "Day"), 7);
  EXPECT_EQ(store.number("save1", "Total"), std::nullopt);
  store.set_number("save1", "Day", 8);
  ASSERT_TRUE(store.close().is_ok());
  // The close writes the document in memory rather than patching the file, so the cut comment line
  // and the section beyond the limit are no longer there.
  EXPECT_EQ(read_all(path), "[save1]\nDay=8\n");
}

}  // namespace
}  // namespace korvana::storage
