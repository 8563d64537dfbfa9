#pragma once
// The file system with the last metadata check of a file in the data folder kept until something
// changes there. Screens that read the save file every frame check it every frame, and in the
// browser each check walks the in-memory file system in JavaScript. Only the app changes the
// folder, through this file system, except when the page reads it again from IndexedDB: then
// forget() drops what is kept.

#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace korvana::web {

class KeptStampFileSystem final : public platform::FileSystemWrapper {
 public:
  KeptStampFileSystem(platform::FileSystem& target, std::string dir)
      : FileSystemWrapper(target), dir_(std::move(dir) + "/") {}

  platform::Status stamp(const std::string& path, platform::FileStamp& out) override;
  // Each write to the file, and its close, forgets the kept check too.
  platform::Status new_writable_file(const std::string& path, platform::Access access,
                                     std::unique_ptr<platform::WritableFile>& out) override;
  platform::Status rename_file(const std::string& from, const std::string& to) override;
  platform::Status remove_file(const std::string& path) override;
  platform::Status create_dirs(const std::string& dir, platform::Access access) override;

  void forget() { kept_.reset(); }

 private:
  struct Kept {
    std::string path;
    platform::Status status;
    platform::FileStamp stamp;
  };
  std::string dir_;
  std::optional<Kept> kept_;
};

}  // namespace korvana::web
