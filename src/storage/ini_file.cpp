#include "storage/ini_file.h"

#include "storage/durable_write.h"
#include "storage/ini_document.h"

namespace korvana::storage {

using platform::FileStamp;
using platform::FileSystem;
using platform::Status;
using platform::kMaxReadBytes;

namespace {

// Runs `write`, and once more after creating the folder when `write` finds it missing.
template <typename Write>
Status creating_folder(FileSystem& fs, const std::string& folder, Write write) {
  Status status = write();
  if (status.code() == Status::Code::NotFound && fs.create_dirs(folder, platform::Access::kShared).is_ok()) status = write();
  return status;
}

}  // namespace

IniFile::IniFile(FileSystem& fs, std::string path)
    : fs_(fs),
      path_(std::move(path)),
      doc_(std::make_unique<IniDocument>()),
      pending_(std::make_unique<IniDocument>()) {}

IniFile::~IniFile() = default;

std::string IniFile::folder() const { return folder_of(path_); }

void IniFile::load(std::string contents) {
  ++changes_;
  // A file cut off at the read limit ends in a partial line, which could read as a wrong value
  // (a number missing its last digits): everything after the last complete line is ignored, and
  // the file counts as damaged, so what was read is copied before the next write.
  // A copy still owed from an earlier read stays owed: a spare copy costs little, a lost one a
  // user's history.
  if (contents.size() >= kMaxReadBytes) {
    damaged_ = contents;
    const std::size_t newline = contents.rfind('\n', kMaxReadBytes - 1);
    contents.resize(newline == std::string::npos ? 0 : newline + 1);
    doc_->parse(std::move(contents));  // damaged whatever it reads as: the copy is taken
  } else if (!doc_->parse(std::move(contents))) {
    damaged_ = std::string(doc_->parsed_text());
  }
  // Values whose write failed are still owed to the file: they stay on top of what is there now.
  if (dirty_) {
    pending_->for_each_key([this](std::string_view section, std::string_view key,
                                  IniDocument::Value value) {
      doc_->set(section, key, value.text, value.form);
    });
  }
}

void IniFile::keep_leftover() {
  // The temporary file may be anything from empty to complete: it is never read as the file.
  // When there is no other copy of what it holds, its bytes are kept.
  std::string contents;
  if (fs_.read_file(tmp_path(), contents).is_ok() && !contents.empty()) {
    damaged_ = std::move(contents);
  }
}

void IniFile::open() {
  const bool first = !opened_;
  opened_ = true;
  bool nothing_read = false;  // the file is missing or empty
  FileStamp now;
  const Status status = fs_.stamp(path_, now);
  if (status.is_ok()) {
    if (stamp_ && *stamp_ == now) return;
    std::string contents;
    const Status read = fs_.read_file(path_, contents);
    if (read.is_ok()) {
      nothing_read = contents.empty();
      load(std::move(contents));
      stamp_ = now;
    } else if (read.code() == Status::Code::NotFound) {
      nothing_read = true;
      load({});
      stamp_.reset();
    }
    // On another read error the copy in memory stays, and so does stamp_: the next open tries
    // again.
  } else if (status.code() == Status::Code::NotFound) {
    nothing_read = true;
    if (stamp_) {
      load({});  // the file was deleted behind our back
      stamp_.reset();
    }
  }
  // On another metadata error the copy in memory is the best knowledge there is.
  if (first && nothing_read) keep_leftover();
}

std::optional<double> IniFile::number(std::string_view section, std::string_view key) const {
  return doc_->number(section, key);
}

std::optional<std::string_view> IniFile::text(std::string_view section,
                                              std::string_view key) const {
  return doc_->text(section, key);
}

void IniFile::set_number(std::string_view section, std::string_view key, double value) {
  set(section, key, format_number(value), ValueForm::Bare);
}

void IniFile::set_text(std::string_view section, std::string_view key, std::string_view value) {
  set(section, key, value, ValueForm::Quoted);
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view text,
                  ValueForm form) {
  if (doc_->set(section, key, text, form)) {
    ++changes_;
    pending_->set(section, key, text, form);
    dirty_ = true;
    untried_ = true;
  }
}

Status IniFile::write_copy(std::string_view kind, std::string_view bytes, std::string& name) {
  constexpr int kMaxCopies = 1000;
  for (int n = 1; n <= kMaxCopies; ++n) {
    name = path_ + "." + std::string(kind) + "-" + std::to_string(n);
    FileStamp taken;
    const Status free = fs_.stamp(name, taken);
    if (free.is_ok()) continue;
    if (free.code() != Status::Code::NotFound) return free;
    KORVANA_TRY(creating_folder(fs_, folder(), [&] { return write_file_synced(fs_, name, bytes); }));
    // The copy must be on the disk before the file it keeps is replaced.
    return fs_.sync_dir(folder());
  }
  name.clear();
  return Status(Status::Code::Other, "copy " + path_ + ": no free name for a copy");
}

Status IniFile::close() {
  if (!dirty_) {
    last_write_ = Status::ok();
    return last_write_;
  }
  untried_ = false;
  last_write_ = write();
  return last_write_;
}

void IniFile::write_lost(Status why) {
  dirty_ = true;
  last_write_ = std::move(why);
}

Status IniFile::write() {
  if (damaged_) {
    std::string name;
    KORVANA_TRY(write_copy("damaged", *damaged_, name));  // the damaged file stays until it is copied
    damaged_.reset();
  }
  const std::string contents = doc_->serialize();
  bool in_place = false;
  const Status written = creating_folder(
      fs_, folder(), [&] { return replace_file_atomically(fs_, path_, contents, &in_place); });
  // The new file's stamp is what the next open compares against; when it cannot be taken, the
  // next open reads the file again.
  if (in_place) {
    FileStamp stamp;
    if (fs_.stamp(path_, stamp).is_ok()) {
      stamp_ = stamp;
    } else {
      stamp_.reset();
    }
  }
  // Without the folder sync the rename may not survive a power loss: the values stay owed, so
  // that the next close writes again.
  KORVANA_TRY(written);
  dirty_ = false;
  pending_->clear();
  return Status::ok();
}

Status IniFile::keep_copy(std::string_view copy_kind, std::string* copy_path) {
  std::string present;
  const Status read = fs_.read_file(path_, present);
  if (read.code() == Status::Code::NotFound) return Status::ok();
  KORVANA_TRY(read);
  std::string name;
  KORVANA_TRY(write_copy(copy_kind, present, name));
  if (copy_path) *copy_path = name;
  return Status::ok();
}

Status IniFile::replace(const IniDocument& doc, std::string_view copy_kind, std::string* copy_path) {
  open();
  KORVANA_TRY(keep_copy(copy_kind, copy_path));
  // A copy owed of a damaged file or a leftover is still made by close(): a spare copy costs
  // little.
  *doc_ = doc;
  *pending_ = doc;
  ++changes_;
  dirty_ = true;
  return close();
}

void IniFile::set_document(IniDocument doc) {
  *doc_ = std::move(doc);
  *pending_ = *doc_;
  dirty_ = true;
  untried_ = true;
  ++changes_;
}

void IniFile::discard_changes() {
  ++changes_;
  doc_->clear();
  pending_->clear();
  dirty_ = false;
  untried_ = false;
  stamp_.reset();
  last_write_ = Status::ok();
}

Status IniFile::remove() {
  // A leftover of a failed write must not outlive the reset.
  const Status leftover = fs_.remove_file(tmp_path());
  Status status = fs_.remove_file(path_);
  if (status.is_ok() || leftover.is_ok()) {
    const Status synced = fs_.sync_dir(folder());
    if (status.is_ok()) status = synced;
  }
  ++changes_;
  doc_->clear();
  pending_->clear();
  damaged_.reset();
  dirty_ = false;
  untried_ = false;
  stamp_.reset();
  return status;
}

}  // namespace korvana::storage
