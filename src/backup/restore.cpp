#include "backup/restore.h"

#include "backup/json_backup.h"
#include "backup/save_checks.h"
#include "storage/durable_write.h"

namespace korvana::backup {
namespace {

platform::Status refuse(std::string error) { return {platform::Status::Code::Invalid, std::move(error)}; }

Restore accept(storage::IniDocument doc) {
  Preview preview = preview_of(doc);
  return {std::move(doc), preview};
}

}  // namespace

platform::Result<Restore> read_restore(std::string_view bytes) {
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return refuse("the file is empty");
  if (bytes[start] == '{') {
    platform::Result<storage::IniDocument> backup = read_json_backup(bytes);
    if (!backup) return backup.status();
    return accept(std::move(backup).value());
  }
  storage::IniDocument doc;
  if (!doc.parse(bytes)) {
    return refuse("the file is neither a backup nor a save file that reads as a whole");
  }
  bool has_save = false;
  doc.for_each_key([&](std::string_view section, std::string_view, storage::IniDocument::Value) {
    has_save = has_save || section == "save1";
  });
  if (!has_save) return refuse("the file is neither a backup nor a save file: it has no [save1] section");
  if (platform::Status checked = check_save(doc); !checked.is_ok()) return checked;
  return accept(std::move(doc));
}

platform::Result<Restore> load_restore(platform::FileSystem& fs, const std::string& path) {
  platform::FileStamp stamp;
  platform::Status status = fs.stamp(path, stamp);
  if (status.code() == platform::Status::Code::NotFound) return platform::Status(status.code(), path + " does not exist");
  if (status.is_ok() && static_cast<unsigned long long>(stamp.size) > platform::kMaxReadBytes) {
    return refuse(path + " holds " + std::to_string(stamp.size) +
                  " bytes, more than the 16 MiB a backup may have");
  }
  std::string bytes;
  if (status.is_ok()) status = fs.read_file(path, bytes);
  if (!status.is_ok()) return platform::Status(status.code(), "cannot read " + path + ": " + status.message());
  return read_restore(bytes);
}

platform::Status apply_restore(storage::IniFile& store, const storage::IniDocument& doc,
                               std::string* copy_path) {
  return store.replace(doc, "before-import", copy_path);
}

platform::Status write_export(platform::FileSystem& fs, const std::string& path, std::string_view bytes) {
  return storage::replace_file_atomically(fs, path, bytes);
}

}  // namespace korvana::backup
