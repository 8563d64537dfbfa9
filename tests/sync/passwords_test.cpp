// Where a sync password is kept without a Secret Service: a file of the config folder that only
// its owner can read, from its first byte on, with one entry per server and user.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/native/password_file.h"
#include "storage/posix_file_system.h"
#include "support/file_system_doubles.h"
#include "support/simulated_disk.h"
#include "support/temp_dir.h"

namespace korvana {
namespace {

using common::PasswordFile;
using platform::Account;
using platform::Result;
using platform::Status;
using testing::FaultyFileSystem;
using testing::SimulatedDisk;

// The mask drops the file type and keeps the nine permission bits. If stat fails, the zeroed
// struct gives mode 0, which matches none of the modes expected below.
mode_t mode_of(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

TEST(PasswordFile, KeepsOnePasswordPerAccountReadableOnlyByItsOwner) {
  testing::TempDir dir;
  const std::string folder = dir.file("config/korvana");
  PasswordFile file(storage::posix_file_system(), folder + "/sync-passwords.json");
  const Account anna{"https://dav.example.org/anna/", "anna"};
  const Account ben{"https://dav.example.org/anna/", "ben"};

  const mode_t old_umask = ::umask(0);  // even a permissive umask leaves it private
  ASSERT_TRUE(file.keep(anna, "first \"quoted\" = ; #").is_ok());
  ASSERT_TRUE(file.keep(ben, "b").is_ok());
  ASSERT_TRUE(file.keep(anna, "second").is_ok());
  ::umask(old_umask);

  EXPECT_EQ(mode_of(file.path()), 0600u);
  EXPECT_EQ(mode_of(folder), 0700u);
  EXPECT_EQ(file.find(anna).value(), "second");
  EXPECT_EQ(file.find(ben).value(), "b");
  EXPECT_EQ(file.find({"https://other.example.org/", "anna"}).status().code(), Status::Code::NotFound);

  ASSERT_TRUE(file.forget(anna).is_ok());
  EXPECT_EQ(file.find(anna).status().code(), Status::Code::NotFound);
  EXPECT_EQ(file.find(ben).value(), "b");
  ASSERT_TRUE(file.forget(ben).is_ok());
  EXPECT_FALSE(std::filesystem::exists(file.path())) << "the last password goes with its file";
  EXPECT_TRUE(file.forget(ben).is_ok());
  EXPECT_NE(file.notice().find(file.path()), std::string::npos);
}

TEST(PasswordFile, ADamagedOrLooseFileIsHandledWithoutLeakingIt) {
  testing::TempDir dir;
  PasswordFile file(storage::posix_file_system(), dir.file("sync-passwords.json"));
  const Account anna{"http://127.0.0.1/dav/", "anna"};

  testing::write_all(file.path(), "not json, but maybe a password");
  EXPECT_EQ(file.find(anna).status().code(), Status::Code::Other);
  ASSERT_TRUE(file.forget(anna).is_ok());
  EXPECT_FALSE(std::filesystem::exists(file.path())) << "forgetting removes what may hold it";

  testing::write_all(file.path(), "junk");
  ASSERT_TRUE(file.keep(anna, "pw").is_ok()) << "linking again replaces a damaged file";
  EXPECT_EQ(file.find(anna).value(), "pw");

  ::chmod(file.path().c_str(), 0644);
  EXPECT_EQ(file.find(anna).value(), "pw");
  EXPECT_EQ(mode_of(file.path()), 0600u) << "a file others could read is made private again";
  EXPECT_FALSE(std::filesystem::exists(file.path() + ".tmp"));
}

// Each step of the one durable write that fails makes keep and forget fail, the folder's sync
// included, and leaves the file that was there, with no temporary copy beside it.
TEST(PasswordFile, AFailedWriteIsSeenAndKeepsTheOldFile) {
  const Account anna{"https://dav.example.org/anna/", "anna"};
  const Account ben{"https://dav.example.org/anna/", "ben"};
  for (const FaultyFileSystem::Op op : {FaultyFileSystem::kCreateDirs, FaultyFileSystem::kNewFile,
                                        FaultyFileSystem::kAppend, FaultyFileSystem::kSync,
                                        FaultyFileSystem::kClose, FaultyFileSystem::kRename,
                                        FaultyFileSystem::kSyncDir}) {
    testing::TempDir dir;
    FaultyFileSystem fs(storage::posix_file_system());
    PasswordFile file(fs, dir.file("config/sync-passwords.json"));
    ASSERT_TRUE(file.keep(anna, "first").is_ok());
    ASSERT_TRUE(file.keep(ben, "b").is_ok());
    const std::string before = testing::read_all(file.path());

    fs.fail[op] = true;
    EXPECT_FALSE(file.keep(anna, "second").is_ok()) << fs.log.back();
    if (op != FaultyFileSystem::kCreateDirs) {
      EXPECT_FALSE(file.forget(ben).is_ok()) << fs.log.back();
    }
    fs.clear_faults();
    if (op != FaultyFileSystem::kSyncDir) {
      EXPECT_EQ(testing::read_all(file.path()), before) << fs.log.back();
    }
    EXPECT_FALSE(std::filesystem::exists(file.path() + ".tmp")) << fs.log.back();
  }
}

// A power cut at any moment of a change leaves the old passwords or the new ones, never a file
// that cannot be read (which would lose every password it holds).
TEST(PasswordFile, APowerCutLeavesTheOldOrTheNewPasswords) {
  const Account anna{"https://dav.example.org/anna/", "anna"};
  const Account ben{"https://dav.example.org/anna/", "ben"};
  for (const auto mode : {SimulatedDisk::PowerCut::kLoseUnsynced, SimulatedDisk::PowerCut::kTornUnsynced}) {
    for (long long k = 1;; ++k) {
      SimulatedDisk disk;
      PasswordFile file(disk, "/config/korvana/sync-passwords.json");
      ASSERT_TRUE(file.keep(anna, "old").is_ok());
      ASSERT_TRUE(file.keep(ben, "b").is_ok());
      disk.cut_power_after(k, mode);
      ASSERT_TRUE(file.keep(anna, "new").is_ok());
      if (disk.survivor() == nullptr) break;  // the change took fewer steps than k
      SimulatedDisk after = *disk.survivor();
      PasswordFile survived(after, file.path());
      const Result<std::string> found = survived.find(anna);
      ASSERT_TRUE(found) << "cut after step " << k << ": " << found.status().message();
      EXPECT_TRUE(*found == "old" || *found == "new") << "cut after step " << k;
      EXPECT_EQ(survived.find(ben).value(), "b") << "cut after step " << k;
    }
  }
}

}  // namespace
}  // namespace korvana
