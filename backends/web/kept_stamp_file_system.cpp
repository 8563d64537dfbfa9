/*
 * Answers a repeated stamp of one path from the last result kept and passes everything else on to
 * the wrapped file system. New files, renames, removals and new folders drop the kept result
 * before the target is called, so even a call that fails leaves nothing stale. Files opened here
 * come back wrapped, so that later writes through them drop it too.
 */
#include "web/kept_stamp_file_system.h"

namespace korvana::web {

using platform::Status;

namespace {

class ForgettingFile final : public platform::WritableFile {
 public:
  // Holds a reference to the file system, which must therefore outlive each file it hands out.
  ForgettingFile(std::unique_ptr<platform::WritableFile> file, KeptStampFileSystem& fs)
      : file_(std::move(file)), fs_(fs) {}
  Status append(std::string_view data) override {
    fs_.forget();
    return file_->append(data);
  }
  Status sync() override {
    fs_.forget();
    return file_->sync();
  }
  Status close() override {
    fs_.forget();
    return file_->close();
  }

 private:
  std::unique_ptr<platform::WritableFile> file_;
  KeptStampFileSystem& fs_;
};

}  // namespace

Status KeptStampFileSystem::stamp(const std::string& path, platform::FileStamp& out) {
  if (kept_ && kept_->path == path) {
    out = kept_->stamp;
    return kept_->status;
  }
  Status status = target().stamp(path, out);
  // A missing file is kept as an answer too; other failures are asked again next time.
  const bool keepable = status.is_ok() || status.code() == Status::Code::NotFound;
  // dir_ ends in a slash, so with "/data/" a path such as "/data2/a" is not kept.
  if (keepable && path.starts_with(dir_)) kept_ = Kept{path, status, out};
  return status;
}

Status KeptStampFileSystem::new_writable_file(const std::string& path, platform::Access access,
                                              std::unique_ptr<platform::WritableFile>& out) {
  forget();
  std::unique_ptr<platform::WritableFile> file;
  Status status = target().new_writable_file(path, access, file);
  if (file) out = std::make_unique<ForgettingFile>(std::move(file), *this);
  return status;
}

Status KeptStampFileSystem::rename_file(const std::string& from, const std::string& to) {
  forget();
  return target().rename_file(from, to);
}

Status KeptStampFileSystem::remove_file(const std::string& path) {
  forget();
  return target().remove_file(path);
}

Status KeptStampFileSystem::create_dirs(const std::string& dir, platform::Access access) {
  forget();
  return target().create_dirs(dir, access);
}

}  // namespace korvana::web
