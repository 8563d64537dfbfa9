// The real file system, on POSIX calls. Every call retries on EINTR; errno is turned into a
// Status by Status::from_errno with the operation and the path as its text.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "storage/posix_file_system.h"

namespace korvana::storage {

using platform::FileStamp;
using platform::FileSystem;
using platform::Status;
using platform::WritableFile;
using platform::kMaxReadBytes;

namespace {

Status error(std::string_view op, const std::string& path) {
  const int err = errno;
  std::string what(op);
  what += ' ';
  what += path;
  return Status::from_errno(err, what);
}

int open_retrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Flushes the file's data to the storage device. On Apple systems fsync() only reaches the
// drive's cache; F_FULLFSYNC reaches the medium.
int flush_fd(int fd) {
#if defined(__APPLE__) && defined(F_FULLFSYNC)
  if (::fcntl(fd, F_FULLFSYNC) == 0) return 0;
#endif
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

class PosixWritableFile final : public WritableFile {
 public:
  PosixWritableFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixWritableFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  Status append(std::string_view data) override {
    if (fd_ < 0) return Status(Status::Code::Other, "append " + path_ + ": file is closed");
    while (!data.empty()) {
      const ssize_t n = ::write(fd_, data.data(), data.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return error("write", path_);
      }
      if (n == 0) return Status(Status::Code::IoError, "write " + path_ + ": no progress");
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return Status::ok();
  }

  Status sync() override {
    if (fd_ < 0) return Status(Status::Code::Other, "fsync " + path_ + ": file is closed");
    if (flush_fd(fd_) != 0) return error("fsync", path_);
    return Status::ok();
  }

  Status close() override {
    if (fd_ < 0) return Status::ok();
    const int fd = fd_;
    fd_ = -1;
    // Not retried on EINTR: the descriptor is released either way on Linux, and a retry could
    // close a descriptor another part of the process has just opened.
    if (::close(fd) != 0 && errno != EINTR) return error("close", path_);
    return Status::ok();
  }

 private:
  int fd_;
  std::string path_;
};

class PosixFileSystem final : public FileSystem {
 public:
  Status read_file(const std::string& path, std::string& contents) override {
    contents.clear();
    const int fd = open_retrying(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return error("open", path);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      contents.reserve(std::min(static_cast<std::size_t>(st.st_size), kMaxReadBytes));
    }
    Status status;
    char buffer[64 * 1024];
    while (contents.size() < kMaxReadBytes) {
      const std::size_t want = std::min(sizeof buffer, kMaxReadBytes - contents.size());
      const ssize_t n = ::read(fd, buffer, want);
      if (n < 0) {
        if (errno == EINTR) continue;
        status = error("read", path);
        contents.clear();
        break;
      }
      if (n == 0) break;
      contents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return status;
  }

  Status stamp(const std::string& path, FileStamp& out) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return error("stat", path);
    out.size = static_cast<long long>(st.st_size);
    // Unsigned arithmetic wraps instead of overflowing for absurd times; the stamp only needs
    // to differ when the file does.
#if defined(__APPLE__)
    const auto sec = static_cast<unsigned long long>(st.st_mtimespec.tv_sec);
    const auto nsec = static_cast<unsigned long long>(st.st_mtimespec.tv_nsec);
#else
    const auto sec = static_cast<unsigned long long>(st.st_mtim.tv_sec);
    const auto nsec = static_cast<unsigned long long>(st.st_mtim.tv_nsec);
#endif
    out.mtime_ns = static_cast<long long>(sec * 1000000000ULL + nsec);
    out.inode = static_cast<unsigned long long>(st.st_ino);
    out.permissions = static_cast<unsigned>(st.st_mode & 07777);
    return Status::ok();
  }

  Status new_writable_file(const std::string& path, platform::Access access,
                           std::unique_ptr<WritableFile>& out) override {
    out.reset();
    int fd;
    if (access == platform::Access::kOwnerOnly) {
      // A new file, never one opened before (whose readers would keep their descriptors), and
      // never through a symbolic link.
      const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
      fd = open_retrying(path.c_str(), flags, 0600);
      if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) fd = open_retrying(path.c_str(), flags, 0600);
    } else {
      fd = open_retrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) return error("open", path);
    out = std::make_unique<PosixWritableFile>(fd, path);
    return Status::ok();
  }

  Status rename_file(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return error("rename", from);
    return Status::ok();
  }

  Status remove_file(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return error("unlink", path);
    return Status::ok();
  }

  Status sync_dir(const std::string& dir) override {
    const std::string& name = dir.empty() ? kCurrentDir : dir;
    const int fd = open_retrying(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return error("open", name);
    Status status;
    // Some file systems cannot sync a folder (EINVAL); there is nothing more to do there.
    if (flush_fd(fd) != 0 && errno != EINVAL) status = error("fsync", name);
    ::close(fd);
    return status;
  }

  Status create_dirs(const std::string& dir, platform::Access access) override {
    if (dir.empty()) return Status::ok();
    const mode_t mode = access == platform::Access::kOwnerOnly ? 0700 : 0755;
    // mkdir each prefix that ends before a '/', then the whole path.
    for (std::size_t pos = dir.find('/', 1);; pos = dir.find('/', pos + 1)) {
      const std::string prefix = dir.substr(0, pos);
      if (::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) return error("mkdir", prefix);
      if (pos == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return error("stat", dir);
    if (!S_ISDIR(st.st_mode)) {
      errno = ENOTDIR;
      return error("mkdir", dir);
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return error("access", dir);
    return Status::ok();
  }

 private:
  inline static const std::string kCurrentDir = ".";
};

}  // namespace

FileSystem& posix_file_system() {
  static PosixFileSystem instance;
  return instance;
}

}  // namespace korvana::storage
