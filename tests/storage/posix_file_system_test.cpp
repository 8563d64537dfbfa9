/*
 * Checks how errno values become a Status, then the POSIX implementation of the FileSystem
 * interface, call by call in a temporary folder. A file is created, appended to, synced and closed
 * through the interface, and read back through it or by plain helpers. Failures are expected as a
 * Status, with the output string emptied by a failed read and the file pointer left null by a
 * failed open. The later tests cover the permission bits of owner-only paths and the cap on how
 * much one read returns.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/file_system.h"
#include "platform/status.h"
#include "storage/posix_file_system.h"
#include "support/file_system_doubles.h"

namespace korvana::storage {

using platform::Access;
using platform::FileStamp;
using platform::FileSystem;
using platform::Status;
using platform::WritableFile;
using platform::kMaxReadBytes;

namespace {

using testing::read_all;
using testing::TempDir;
using testing::write_all;

TEST(Status, TranslatesErrnoOnce) {
  struct Case {
    int err;
    Status::Code code;
  };
  // EACCES and EPERM share one code. ENOTDIR is Other, not NotFound, so a path that runs through a
  // plain file is told apart from a missing one.
  const Case cases[] = {
      {ENOSPC, Status::Code::NoSpace},          {EIO, Status::Code::IoError},
      {EROFS, Status::Code::ReadOnly},          {EACCES, Status::Code::PermissionDenied},
      {EPERM, Status::Code::PermissionDenied},  {ENOENT, Status::Code::NotFound},
      {ENOTDIR, Status::Code::Other},           {EINVAL, Status::Code::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const Status s = Status::from_errno(c.err, "rename /a/b.tmp");
    EXPECT_EQ(s.code(), c.code);
    EXPECT_FALSE(s.is_ok());
    // The caller's words stay in front of the system's text, so the message names the operation
    // and the path that failed.
    EXPECT_EQ(s.message(), std::string("rename /a/b.tmp: ") + std::strerror(c.err));
  }
  EXPECT_TRUE(Status::ok().is_ok());
}

class PosixFileSystemTest : public ::testing::Test {
 protected:
  TempDir dir;
  FileSystem& fs = posix_file_system();
};

TEST_F(PosixFileSystemTest, WritesReadsAndStampsFiles) {
  const std::string path = dir.file("f");
  std::string data;
  // A little over 3 MiB of counting numbers, each followed by a zero byte: a lost, repeated or
  // swapped block would show, and so would code that stops at the first zero.
  for (int i = 0; data.size() < (3 << 20); ++i) data += std::to_string(i) + '\0';
  std::unique_ptr<WritableFile> file;
  ASSERT_TRUE(fs.new_writable_file(path, Access::kShared, file).is_ok());
  // Ten bytes first and the rest in one large piece, to show that appends of very different sizes
  // join without a gap.
  ASSERT_TRUE(file->append(data.substr(0, 10)).is_ok());
  ASSERT_TRUE(file->append(data.substr(10)).is_ok());
  ASSERT_TRUE(file->sync().is_ok());
  ASSERT_TRUE(file->close().is_ok());
  EXPECT_TRUE(file->close().is_ok());  // a second close is harmless
  EXPECT_FALSE(file->append("x").is_ok());

  std::string back;
  ASSERT_TRUE(fs.read_file(path, back).is_ok());
  EXPECT_EQ(back, data);

  FileStamp first;
  ASSERT_TRUE(fs.stamp(path, first).is_ok());
  EXPECT_EQ(first.size, static_cast<long long>(data.size()));
  FileStamp again;
  ASSERT_TRUE(fs.stamp(path, again).is_ok());
  EXPECT_EQ(first, again);
  write_all(path, "other");
  ASSERT_TRUE(fs.stamp(path, again).is_ok());
  // The new contents are 5 bytes long, so the size alone already sets the two stamps apart.
  EXPECT_NE(first, again);

  // new_writable_file truncates.
  ASSERT_TRUE(fs.new_writable_file(path, Access::kShared, file).is_ok());
  ASSERT_TRUE(file->close().is_ok());
  EXPECT_EQ(read_all(path), "");
}

TEST_F(PosixFileSystemTest, MissingThingsAreNotFound) {
  const std::string missing = dir.file("missing");
  // Starts out filled, so that the check below proves a failed read clears the string rather than
  // leaving old contents to be taken for the file's.
  std::string contents = "stale";
  FileStamp stamp;
  std::unique_ptr<WritableFile> file;
  EXPECT_EQ(fs.read_file(missing, contents).code(), Status::Code::NotFound);
  EXPECT_EQ(contents, "");
  EXPECT_EQ(fs.stamp(missing, stamp).code(), Status::Code::NotFound);
  EXPECT_EQ(fs.remove_file(missing).code(), Status::Code::NotFound);
  EXPECT_EQ(fs.rename_file(missing, dir.file("x")).code(), Status::Code::NotFound);
  EXPECT_EQ(fs.sync_dir(missing).code(), Status::Code::NotFound);
  // Opening a file does not create the folders above it; that is left to create_dirs().
  EXPECT_EQ(fs.new_writable_file(dir.file("no/such/f"), Access::kShared, file).code(), Status::Code::NotFound);
  EXPECT_EQ(file, nullptr);
}

TEST_F(PosixFileSystemTest, RenameReplacesAndRemoveDeletes) {
  write_all(dir.file("a"), "new");
  write_all(dir.file("b"), "old");
  ASSERT_TRUE(fs.rename_file(dir.file("a"), dir.file("b")).is_ok());
  EXPECT_EQ(read_all(dir.file("b")), "new");
  EXPECT_FALSE(std::filesystem::exists(dir.file("a")));
  EXPECT_TRUE(fs.sync_dir(dir.path()).is_ok());
  EXPECT_TRUE(fs.remove_file(dir.file("b")).is_ok());
  EXPECT_FALSE(std::filesystem::exists(dir.file("b")));
}

TEST_F(PosixFileSystemTest, CreateDirsMakesParentsAndAcceptsExisting) {
  EXPECT_TRUE(fs.create_dirs(dir.file("a/b/c"), Access::kShared).is_ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b/c")));
  // Folders that already exist count as success, so a caller need not check first.
  EXPECT_TRUE(fs.create_dirs(dir.file("a/b/c"), Access::kShared).is_ok());
  EXPECT_TRUE(fs.create_dirs(dir.file("a//b/d/"), Access::kShared).is_ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b/d")));
  write_all(dir.file("file"), "x");
  // A plain file at the path must still be an error, although mkdir gives the same EEXIST for it
  // as for an existing folder.
  EXPECT_FALSE(fs.create_dirs(dir.file("file"), Access::kShared).is_ok());
  EXPECT_FALSE(fs.create_dirs(dir.file("file/sub"), Access::kShared).is_ok());
}

// An owner-only file is never readable by others, not even when an older file of wider access
// or a symbolic link stood at its path; owner-only folders are made 0700.
TEST_F(PosixFileSystemTest, OwnerOnlyFilesAndFoldersAreTheOwnersFromTheStart) {
  // Uses lstat so that a symbolic link left at the path would be reported itself and not pass for
  // the file it points to.
  const auto mode_of = [](const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
  };
  // With no umask in the way, the modes seen below are exactly those the file system asked for.
  // The setting belongs to the whole process, so the old one is put back at the end.
  const mode_t umask_was = ::umask(0);
  ASSERT_TRUE(fs.create_dirs(dir.file("private/keys"), Access::kOwnerOnly).is_ok());
  ASSERT_TRUE(fs.create_dirs(dir.file("shared"), Access::kShared).is_ok());
  // The parent made along the way gets the owner-only mode too, not just the last folder.
  EXPECT_EQ(mode_of(dir.file("private")), 0700u);
  EXPECT_EQ(mode_of(dir.file("private/keys")), 0700u);
  EXPECT_EQ(mode_of(dir.file("shared")), 0755u);

  write_all(dir.file("target"), "other");
  const struct {
    const char* what;
    std::function<void(const std::string&)> before;
  } cases[] = {
      {"nothing there", [](const std::string&) {}},
      {"a readable file", [&](const std::string& p) { write_all(p, "old"); ::chmod(p.c_str(), 0644); }},
      {"a symbolic link", [&](const std::string& p) { std::filesystem::create_symlink(dir.file("target"), p); }},
  };
  for (const auto& c : cases) {
    // The case's name serves as the file name, so each case has a path of its own inside the
    // folder created above.
    const std::string path = dir.file(std::string("private/keys/") + c.what);
    c.before(path);
    std::unique_ptr<WritableFile> file;
    ASSERT_TRUE(fs.new_writable_file(path, Access::kOwnerOnly, file).is_ok()) << c.what;
    // Checked before anything is appended: the file must already be private when its first byte
    // arrives. Truncating the readable file in place would have kept its 0644.
    EXPECT_EQ(mode_of(path), 0600u) << c.what;
    ASSERT_TRUE(file->append("secret").is_ok());
    ASSERT_TRUE(file->close().is_ok());
    EXPECT_EQ(read_all(path), "secret") << c.what;
  }
  EXPECT_EQ(read_all(dir.file("target")), "other");  // the link was replaced, not followed
  ::umask(umask_was);
}

TEST_F(PosixFileSystemTest, ReadStopsAtTheLimit) {
  const std::string path = dir.file("big");
  write_all(path, std::string(kMaxReadBytes + 100, 'x'));
  std::string contents;
  ASSERT_TRUE(fs.read_file(path, contents).is_ok());
  // Reaching the limit is no error. The status is ok and the 100 bytes beyond it are left out, so
  // only the size hints at the cut.
  EXPECT_EQ(contents.size(), kMaxReadBytes);
}

TEST_F(PosixFileSystemTest, ReadingAFolderFailsCleanly) {
  std::string contents;
  // On Linux a folder can be opened for reading and only the read itself fails, so the error has
  // to be caught at that later step as well.
  EXPECT_FALSE(fs.read_file(dir.path(), contents).is_ok());
  EXPECT_EQ(contents, "");
}

}  // namespace
}  // namespace korvana::storage
