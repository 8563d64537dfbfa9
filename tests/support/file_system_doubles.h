#pragma once
// A file system double for the storage layer that counts and logs every call and fails the
// operations a test chooses.

#include <stdlib.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace korvana::testing {

// Forwards to another file system; counts calls, logs them in order, and makes chosen calls
// return a Status made from an errno (ENOSPC, EIO, EROFS, EACCES, ...) without doing anything:
// every call of the operations listed in `fail` (with `fail_errno`), and the calls that
// fail_nth() schedules.
class FaultyFileSystem : public platform::FileSystemWrapper {
 public:
  enum Op { kRead, kStamp, kNewFile, kAppend, kSync, kClose, kRename, kRemove, kSyncDir, kCreateDirs, kOps };
  enum class Repeat { kOnce, kFromThenOn };

  explicit FaultyFileSystem(platform::FileSystem& target) : FileSystemWrapper(target) {}

  std::array<bool, kOps> fail{};
  int fail_errno = ENOSPC;
  std::array<int, kOps> calls{};
  std::vector<std::string> log;

  // Fails the n-th call of `op` from now (1 = the next one), and with kFromThenOn every later
  // one too.
  void fail_nth(Op op, int n, int err, Repeat repeat = Repeat::kOnce) {
    faults_.push_back({op, seen_[op] + n, err, repeat});
  }
  void clear_faults() {
    fail = {};
    faults_.clear();
  }

  int count(Op op) const { return calls[op]; }
  int total_calls() const {
    int n = 0;
    for (int c : calls) n += c;
    return n;
  }
  void reset_counts() {
    calls = {};
    log.clear();
  }

  platform::Status read_file(const std::string& p, std::string& c) override {
    if (auto s = enter(kRead, "read " + p)) return *s;
    return target().read_file(p, c);
  }
  platform::Status stamp(const std::string& p, platform::FileStamp& out) override {
    if (auto s = enter(kStamp, "stamp " + p)) return *s;
    return target().stamp(p, out);
  }
  platform::Status new_writable_file(const std::string& p, platform::Access access,
                                     std::unique_ptr<platform::WritableFile>& out) override {
    if (auto s = enter(kNewFile, "new " + p)) return *s;
    std::unique_ptr<platform::WritableFile> real;
    platform::Status s = target().new_writable_file(p, access, real);
    if (s.is_ok()) out = std::make_unique<File>(*this, std::move(real));
    return s;
  }
  platform::Status rename_file(const std::string& f, const std::string& t) override {
    if (auto s = enter(kRename, "rename " + f + " " + t)) return *s;
    return target().rename_file(f, t);
  }
  platform::Status remove_file(const std::string& p) override {
    if (auto s = enter(kRemove, "remove " + p)) return *s;
    return target().remove_file(p);
  }
  platform::Status sync_dir(const std::string& d) override {
    if (auto s = enter(kSyncDir, "sync_dir " + d)) return *s;
    return target().sync_dir(d);
  }
  platform::Status create_dirs(const std::string& d, platform::Access access) override {
    if (auto s = enter(kCreateDirs, "create_dirs " + d)) return *s;
    return target().create_dirs(d, access);
  }

 private:
  class File : public platform::WritableFile {
   public:
    File(FaultyFileSystem& fs, std::unique_ptr<platform::WritableFile> real)
        : fs_(fs), real_(std::move(real)) {}
    platform::Status append(std::string_view data) override {
      if (auto s = fs_.enter(kAppend, "append")) return *s;
      return real_->append(data);
    }
    platform::Status sync() override {
      if (auto s = fs_.enter(kSync, "sync")) return *s;
      return real_->sync();
    }
    platform::Status close() override {
      if (auto s = fs_.enter(kClose, "close")) {
        (void)real_->close();  // release the descriptor all the same
        return *s;
      }
      return real_->close();
    }

   private:
    FaultyFileSystem& fs_;
    std::unique_ptr<platform::WritableFile> real_;
  };

  struct Fault {
    Op op;
    int call;  // the number of the call, counted in seen_
    int err;
    Repeat repeat;
  };

  std::optional<platform::Status> enter(Op op, std::string entry) {
    ++calls[op];
    const int call = ++seen_[op];
    log.push_back(std::move(entry));
    if (fail[op]) return platform::Status::from_errno(fail_errno, log.back());
    for (const Fault& f : faults_) {
      if (f.op == op && (call == f.call || (f.repeat == Repeat::kFromThenOn && call > f.call))) {
        return platform::Status::from_errno(f.err, log.back());
      }
    }
    return std::nullopt;
  }

  std::array<int, kOps> seen_{};  // like `calls`, but never reset
  std::vector<Fault> faults_;
};

}  // namespace korvana::testing
