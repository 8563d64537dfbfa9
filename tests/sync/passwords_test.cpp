// Where a sync password is kept without a Secret Service: a file of the config folder that only
// its owner can read, from its first byte on, with one entry per server and user.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/native/password_file.h"
#include "support/temp_dir.h"

namespace korvana {
namespace {

using common::PasswordFile;
using platform::Account;
using platform::Status;

// The mask drops the file type and keeps the nine permission bits. If stat fails, the zeroed
// struct gives mode 0, which matches none of the modes expected below.
mode_t mode_of(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

// The accounts share a server and differ only in the user, so an entry has to be found by both.
TEST(PasswordFile, KeepsOnePasswordPerAccountReadableOnlyByItsOwner) {
  testing::TempDir dir;
  const std::string folder = dir.file("config/korvana");
  PasswordFile file(folder + "/sync-passwords.json");
  const Account anna{"https://dav.example.org/anna/", "anna"};
  const Account ben{"https://dav.example.org/anna/", "ben"};

  // With no mask, the modes checked below can come only from those the class itself asks for. The
  // mask belongs to the whole process, so the old one is put back after the writes.
  const mode_t old_umask = ::umask(0);  // even a permissive umask leaves it private
  ASSERT_TRUE(file.keep(anna, "first \"quoted\" = ; #").is_ok());
  ASSERT_TRUE(file.keep(ben, "b").is_ok());
  // Keeping a password again replaces that account's entry and leaves ben's alone.
  ASSERT_TRUE(file.keep(anna, "second").is_ok());
  ::umask(old_umask);

  EXPECT_EQ(mode_of(file.path()), 0600u);
  EXPECT_EQ(mode_of(folder), 0700u);
  EXPECT_EQ(file.find(anna).value(), "second");
  EXPECT_EQ(file.find(ben).value(), "b");
  // The user name alone is not enough: anna on another server has no password.
  EXPECT_EQ(file.find({"https://other.example.org/", "anna"}).status().code(), Status::Code::NotFound);

  ASSERT_TRUE(file.forget(anna).is_ok());
  EXPECT_EQ(file.find(anna).status().code(), Status::Code::NotFound);
  EXPECT_EQ(file.find(ben).value(), "b");
  ASSERT_TRUE(file.forget(ben).is_ok());
  EXPECT_FALSE(std::filesystem::exists(file.path())) << "the last password goes with its file";
  // Forgetting what is already gone succeeds, even when there is no file left.
  EXPECT_TRUE(file.forget(ben).is_ok());
  EXPECT_NE(file.notice().find(file.path()), std::string::npos);
}

TEST(PasswordFile, ADamagedOrLooseFileIsHandledWithoutLeakingIt) {
  testing::TempDir dir;
  PasswordFile file(dir.file("sync-passwords.json"));
  const Account anna{"http://127.0.0.1/dav/", "anna"};

  testing::write_all(file.path(), "not json, but maybe a password");
  // An unreadable file is told apart from a missing password, which would be NotFound.
  EXPECT_EQ(file.find(anna).status().code(), Status::Code::Other);
  ASSERT_TRUE(file.forget(anna).is_ok());
  EXPECT_FALSE(std::filesystem::exists(file.path())) << "forgetting removes what may hold it";

  testing::write_all(file.path(), "junk");
  ASSERT_TRUE(file.keep(anna, "pw").is_ok()) << "linking again replaces a damaged file";
  EXPECT_EQ(file.find(anna).value(), "pw");

  ::chmod(file.path().c_str(), 0644);
  // Nothing is kept between the change of mode and the check below, so it is the lookup itself
  // that makes the file private again.
  EXPECT_EQ(file.find(anna).value(), "pw");
  EXPECT_EQ(mode_of(file.path()), 0600u) << "a file others could read is made private again";
  // A leftover temporary file would be a second copy of the password.
  EXPECT_FALSE(std::filesystem::exists(file.path() + ".tmp"));
}

}  // namespace
}  // namespace korvana
