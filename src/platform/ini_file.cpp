#include "platform/ini_file.h"

#include "platform/ini_document.h"

namespace korvana::platform {

IniFile::IniFile(FileSystem& fs, std::string path)
    : fs_(fs),
      path_(std::move(path)),
      doc_(std::make_unique<IniDocument>()),
      pending_(std::make_unique<IniDocument>()) {}

IniFile::~IniFile() = default;

std::string IniFile::folder() const {
  const std::size_t slash = path_.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path_.substr(0, slash);
}

void IniFile::load(std::string_view contents) {
  // A file cut off at the read limit ends in a partial line, which could read as a wrong value
  // (a number missing its last digits): everything after the last complete line is ignored.
  if (contents.size() >= kMaxReadBytes) {
    contents = contents.substr(0, kMaxReadBytes);
    const std::size_t newline = contents.rfind('\n');
    contents = newline == std::string_view::npos ? std::string_view{} : contents.substr(0, newline + 1);
  }
  doc_->parse(contents);
  // Values whose write failed are still owed to the file: they stay on top of what is there now.
  if (dirty_) {
    pending_->for_each_key([this](std::string_view section, std::string_view key,
                                  IniDocument::Value value) {
      doc_->set(section, key, value.text, value.quoted);
    });
  }
}

void IniFile::open() {
  FileStamp now;
  const Status status = fs_.stamp(path_, now);
  if (status.is_ok()) {
    if (stamp_ && *stamp_ == now) return;
    std::string contents;
    const Status read = fs_.read_file(path_, contents);
    if (read.is_ok()) {
      load(contents);
      stamp_ = now;
    } else if (read.code() == Status::Code::NotFound) {
      load({});
      stamp_.reset();
    }
    // On another read error the copy in memory stays, and so does stamp_: the next open tries
    // again.
    return;
  }
  if (status.code() == Status::Code::NotFound && stamp_) {
    load({});  // the file was deleted behind our back
    stamp_.reset();
  }
  // On another metadata error the copy in memory is the best knowledge there is.
}

std::optional<double> IniFile::number(std::string_view section, std::string_view key) const {
  return doc_->number(section, key);
}

std::optional<std::string_view> IniFile::text(std::string_view section,
                                              std::string_view key) const {
  return doc_->text(section, key);
}

void IniFile::set_number(std::string_view section, std::string_view key, double value) {
  if (doc_->set_number(section, key, value)) {
    pending_->set_number(section, key, value);
    dirty_ = true;
  }
}

void IniFile::set_text(std::string_view section, std::string_view key, std::string_view value) {
  if (doc_->set_text(section, key, value)) {
    pending_->set_text(section, key, value);
    dirty_ = true;
  }
}

Status IniFile::close() {
  if (!dirty_) return Status::ok();
  const std::string contents = doc_->serialize();
  const std::string dir = folder();
  const std::string tmp = path_ + ".tmp";

  std::unique_ptr<WritableFile> file;
  Status status = fs_.new_writable_file(tmp, file);
  if (status.code() == Status::Code::NotFound && fs_.create_dirs(dir).is_ok()) {
    status = fs_.new_writable_file(tmp, file);
  }
  if (!status.is_ok()) return status;
  if (!file) return Status(Status::Code::Other, "open " + tmp + ": no file");

  status = file->append(contents);
  if (status.is_ok()) status = file->sync();
  const Status closed = file->close();
  if (status.is_ok()) status = closed;
  file.reset();
  if (status.is_ok()) status = fs_.rename_file(tmp, path_);
  if (!status.is_ok()) {
    (void)fs_.remove_file(tmp);  // the old file is untouched; only the partial copy goes
    return status;
  }

  // The new file is in place. Its stamp is what the next open compares against; when it cannot
  // be taken, the next open reads the file again.
  FileStamp written;
  if (fs_.stamp(path_, written).is_ok()) {
    stamp_ = written;
  } else {
    stamp_.reset();
  }
  // Without the folder sync the rename may not survive a power loss: stay marked changed so
  // that the next close writes again.
  status = fs_.sync_dir(dir);
  if (!status.is_ok()) return status;
  dirty_ = false;
  pending_->clear();
  return Status::ok();
}

Status IniFile::remove() {
  Status status = fs_.remove_file(path_);
  if (status.is_ok()) status = fs_.sync_dir(folder());
  doc_->clear();
  pending_->clear();
  dirty_ = false;
  stamp_.reset();
  return status;
}

}  // namespace korvana::platform
