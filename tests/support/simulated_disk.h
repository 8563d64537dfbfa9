#pragma once
// An in-memory file system that keeps what is visible apart from what would survive a power
// loss. A file's data becomes durable when it is synced; a new name, a rename or a removal
// becomes durable when its folder is synced. cut_power() throws away what is not durable, as a
// power loss would. Every call counts as one storage operation, so that a test can cut the power
// after any single one of them (cut_power_after).
//
// Folders are durable as soon as they are created; only the save file's folder matters here.

#include <cerrno>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_system.h"

namespace korvana::testing {

class SimulatedDisk final : public platform::FileSystem {
 public:
  enum class PowerCut {
    kLoseUnsynced,  // data not synced and folder changes not synced are gone
    kTornUnsynced,  // folder changes reached the disk; unsynced data only its first half
    kProcessKilled,  // only the process died: everything visible is kept
  };

  SimulatedDisk() { dirs_.insert("/"); }

  // The disk as it was visible before, with everything on it durable.
  static SimulatedDisk with_files(const std::map<std::string, std::string>& files) {
    SimulatedDisk disk;
    for (const auto& [path, data] : files) disk.put(path, data);
    return disk;
  }

  // Puts a file in place durably, as a setup step (not counted as an operation).
  void put(const std::string& path, std::string data) {
    dirs_.insert(folder_of(path));
    const std::size_t id = new_inode();
    inodes_[id].data = data;
    inodes_[id].durable = std::move(data);
    names_[path] = id;
    durable_names_[path] = id;
  }

  // The visible files and their contents.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& [path, id] : names_) out[path] = inodes_.at(id).data;
    return out;
  }
  std::optional<std::string> file(const std::string& path) const {
    const auto it = names_.find(path);
    if (it == names_.end()) return std::nullopt;
    return inodes_.at(it->second).data;
  }

  long long operations() const { return operations_; }

  // What is left after a power loss now: the survivors become both visible and durable.
  void cut_power(PowerCut mode) {
    if (mode == PowerCut::kProcessKilled) {
      durable_names_ = names_;
      for (auto& [id, inode] : inodes_) inode.durable = inode.data;
      return;
    }
    if (mode == PowerCut::kLoseUnsynced) names_ = durable_names_;
    for (auto& [id, inode] : inodes_) {
      if (mode == PowerCut::kTornUnsynced && inode.data != inode.durable) {
        inode.durable = inode.data.substr(0, inode.data.size() / 2);
      }
      inode.data = inode.durable;
    }
    durable_names_ = names_;
    std::set<std::size_t> named;
    for (const auto& [path, id] : names_) named.insert(id);
    std::erase_if(inodes_, [&named](const auto& entry) { return !named.contains(entry.first); });
  }

  // After the n-th operation from now, a copy of the disk takes the power loss; the disk itself
  // goes on, so that the code under test runs to its end. survivor() is that copy.
  void cut_power_after(long long n, PowerCut mode) {
    cut_at_ = operations_ + n;
    cut_mode_ = mode;
    survivor_.reset();
  }
  const SimulatedDisk* survivor() const { return survivor_.get(); }

  platform::Status read_file(const std::string& path, std::string& contents) override {
    Step step(*this);
    contents.clear();
    const auto it = names_.find(path);
    if (it == names_.end()) return not_found("open", path);
    contents = inodes_.at(it->second).data.substr(0, platform::kMaxReadBytes);
    return {};
  }

  platform::Status stamp(const std::string& path, platform::FileStamp& out) override {
    Step step(*this);
    const auto it = names_.find(path);
    if (it == names_.end()) return not_found("stat", path);
    const Inode& inode = inodes_.at(it->second);
    out = {static_cast<long long>(inode.data.size()), inode.mtime, it->second, inode.permissions};
    return {};
  }

  platform::Status new_writable_file(const std::string& path, platform::Access access,
                                     std::unique_ptr<platform::WritableFile>& out) override {
    Step step(*this);
    out.reset();
    if (!dirs_.contains(folder_of(path))) return not_found("open", path);
    auto it = names_.find(path);
    // An owner-only file is always a new one in place of the old.
    if (access == platform::Access::kOwnerOnly && it != names_.end()) {
      names_.erase(it);
      it = names_.end();
    }
    if (it == names_.end()) {
      it = names_.emplace(path, new_inode()).first;
      if (access == platform::Access::kOwnerOnly) inodes_.at(it->second).permissions = 0600;
    }
    Inode& inode = inodes_.at(it->second);
    inode.data.clear();  // truncated; durable only once synced
    inode.mtime = ++clock_;
    out = std::make_unique<File>(*this, it->second);
    return {};
  }

  platform::Status rename_file(const std::string& from, const std::string& to) override {
    Step step(*this);
    const auto it = names_.find(from);
    if (it == names_.end()) return not_found("rename", from);
    const std::size_t id = it->second;
    names_.erase(it);
    names_[to] = id;
    return {};
  }

  platform::Status remove_file(const std::string& path) override {
    Step step(*this);
    if (names_.erase(path) == 0) return not_found("unlink", path);
    return {};
  }

  platform::Status sync_dir(const std::string& dir) override {
    Step step(*this);
    if (!dirs_.contains(dir)) return not_found("open", dir);
    std::erase_if(durable_names_, [&](const auto& entry) { return folder_of(entry.first) == dir; });
    for (const auto& [path, id] : names_) {
      if (folder_of(path) == dir) durable_names_[path] = id;
    }
    return {};
  }

  platform::Status create_dirs(const std::string& dir, platform::Access /*access*/) override {
    Step step(*this);
    for (std::size_t pos = dir.find('/', 1); pos != std::string::npos; pos = dir.find('/', pos + 1)) {
      dirs_.insert(dir.substr(0, pos));
    }
    dirs_.insert(dir);
    return {};
  }

 private:
  struct Inode {
    std::string data;     // what reads see
    std::string durable;  // what a power loss leaves
    long long mtime = 0;
    unsigned permissions = 0644;
  };

  class File final : public platform::WritableFile {
   public:
    File(SimulatedDisk& disk, std::size_t id) : disk_(disk), id_(id) {}
    platform::Status append(std::string_view data) override {
      Step step(disk_);
      Inode& inode = disk_.inodes_.at(id_);
      inode.data.append(data);
      inode.mtime = ++disk_.clock_;
      return {};
    }
    platform::Status sync() override {
      Step step(disk_);
      Inode& inode = disk_.inodes_.at(id_);
      inode.durable = inode.data;
      return {};
    }
    platform::Status close() override {
      Step step(disk_);
      return {};
    }

   private:
    SimulatedDisk& disk_;
    std::size_t id_;
  };

  // Counts one operation; when the cut is due, the survivor is taken once the operation is done.
  class Step {
   public:
    explicit Step(SimulatedDisk& disk) : disk_(disk) {}
    ~Step() {
      if (++disk_.operations_ == disk_.cut_at_) {
        disk_.survivor_ = std::make_shared<SimulatedDisk>(disk_.copy());
        disk_.survivor_->cut_power(disk_.cut_mode_);
      }
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    SimulatedDisk& disk_;
  };

  static std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
  }
  static platform::Status not_found(std::string_view op, const std::string& path) {
    return platform::Status::from_errno(ENOENT, std::string(op) + " " + path);
  }

  std::size_t new_inode() {
    inodes_[++last_inode_] = Inode{{}, {}, ++clock_};
    return last_inode_;
  }
  // The state without the pending cut, for the survivor.
  SimulatedDisk copy() const {
    SimulatedDisk out;
    out.inodes_ = inodes_;
    out.names_ = names_;
    out.durable_names_ = durable_names_;
    out.dirs_ = dirs_;
    out.last_inode_ = last_inode_;
    out.clock_ = clock_;
    return out;
  }

  std::map<std::size_t, Inode> inodes_;
  std::map<std::string, std::size_t> names_;          // visible folder entries
  std::map<std::string, std::size_t> durable_names_;  // folder entries as on the disk
  std::set<std::string> dirs_;
  std::size_t last_inode_ = 0;
  long long clock_ = 0;
  long long operations_ = 0;
  long long cut_at_ = -1;
  PowerCut cut_mode_ = PowerCut::kLoseUnsynced;
  std::shared_ptr<SimulatedDisk> survivor_;
};

}  // namespace korvana::testing
