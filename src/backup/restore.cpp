/*
 * Reads a file into a Restore, a document with its preview, and later puts that document in place
 * of the store's. load_restore checks the size and reads the bytes, and read_restore tells a JSON
 * backup from a save file and has either one checked. Nothing is written until apply_restore,
 * which first passes the document through as_copy. A refusal travels back as a Status with a
 * sentence for the user.
 */
#include "backup/restore.h"

#include <cmath>

#include "backup/day_records.h"
#include "backup/json_backup.h"
#include "backup/save_checks.h"
#include "storage/durable_write.h"
#include "save/keys.h"

namespace korvana::backup {
namespace {

platform::Status refuse(std::string error) { return {platform::Status::Code::Invalid, std::move(error)}; }

Restore accept(storage::IniDocument doc) {
  // Taken before the move below, which empties `doc` of anything a preview could count on.
  Preview preview = preview_of(doc);
  return {std::move(doc), preview};
}

}  // namespace

platform::Result<Restore> read_restore(std::string_view bytes) {
  // Only the choice of format skips leading blanks; both readers get the bytes whole.
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return refuse("the file is empty");
  if (bytes[start] == '{') {
    std::optional<platform::DateTime> exported;
    KORVANA_TRY_ASSIGN(storage::IniDocument backup, read_json_backup(bytes, &exported));
    Restore restore = accept(std::move(backup));
    restore.exported = exported;
    return restore;
  }
  storage::IniDocument doc;
  if (!doc.parse(bytes)) {
    return refuse("the file is neither a backup nor a save file that reads as a whole");
  }
  bool has_save = false;
  // The walk goes by keys, so a [save1] heading with no key under it does not count.
  doc.for_each_key([&](std::string_view section, std::string_view, storage::IniDocument::Value) {
    has_save = has_save || section == "save1";
  });
  if (!has_save) return refuse("the file is neither a backup nor a save file: it has no [save1] section");
  // read_json_backup runs this check itself, so only the save file needs it here.
  KORVANA_TRY(check_save(doc));
  return accept(std::move(doc));
}

platform::Result<Restore> load_restore(platform::FileSystem& fs, const std::string& path) {
  platform::FileStamp stamp;
  platform::Status status = fs.stamp(path, stamp);
  if (status.code() == platform::Status::Code::NotFound) return platform::Status(status.code(), path + " does not exist");
  // The size is judged from the stamp, before any of the file is in memory. A failed stamp skips
  // this and the read, and gets the "cannot read" message.
  if (status.is_ok() && static_cast<unsigned long long>(stamp.size) > platform::kMaxReadBytes) {
    return refuse(path + " holds " + std::to_string(stamp.size) +
                  " bytes, more than the 16 MiB a backup may have");
  }
  std::string bytes;
  if (status.is_ok()) status = fs.read_file(path, bytes);
  if (!status.is_ok()) return platform::Status(status.code(), "cannot read " + path + ": " + status.message());
  return read_restore(bytes);
}

namespace {

// A restored file is a copy of a history, not the device it was exported on: it keeps neither
// that device's link to a WebDAV folder nor its sync device id (it gets one of its own when it
// first syncs, so two devices never share one), and what that device counted in "Total" beyond
// its days and the other devices' counters becomes that device's counter, so those sets count
// once when both sync.
storage::IniDocument as_copy(const storage::IniDocument& doc) {
  namespace keys = save::keys;
  const auto device = doc.text(keys::kSyncDevice.section, keys::kSyncDevice.name);
  const bool linked = doc.text(keys::kSyncServer.section, keys::kSyncServer.name).has_value() ||
                      doc.text(keys::kSyncUser.section, keys::kSyncUser.name).has_value();
  if ((!device || device->empty()) && !linked) return doc;
  // What is left of "Total" after known reps are taken off. With Total 100, days of 30 and 20, 5
  // reps under way and another device's counter of 15, `beyond` goes 50, 45, 30, and 30 is stored
  // under this file's device id.
  double beyond = doc.number(keys::kTotal.section, keys::kTotal.name).value_or(0);
  // NaN, infinite or negative reps count as 0, so one odd day cannot spoil the sum.
  for (const DayRecord& r : day_records(doc)) beyond -= std::isfinite(r.reps) && r.reps > 0 ? r.reps : 0;
  const auto under_way = doc.number(keys::kDayUnderWayReps.section, keys::kDayUnderWayReps.name);
  if (under_way && *under_way > 0 && *under_way <= 1000000) beyond -= *under_way;
  storage::IniDocument copy;
  doc.for_each_key([&](std::string_view section, std::string_view key, storage::IniDocument::Value v) {
    if (section == keys::kSyncDevice.section && key == keys::kSyncDevice.name) return;
    // The whole section goes, while of the device id's section only that one key is left out.
    if (section == keys::kSyncServer.section) return;
    // The file's own counter is copied but not subtracted, since `beyond` is about to be its new
    // value.
    const bool other = section == keys::kCountersSection && (!device || key != *device);
    const auto count = other ? doc.number(section, key) : std::nullopt;
    if (count && std::isfinite(*count) && *count > 0) beyond -= *count;
    copy.set(section, key, v.text, v.form);
  });
  // Only after the walk are the other counters all taken off. A NaN or infinite Total fails this
  // test, and a counter already copied then stays as it was.
  if (device && !device->empty() && std::isfinite(beyond) && beyond > 0) {
    copy.set_number(keys::kCountersSection, *device, beyond);
  }
  return copy;
}

}  // namespace

platform::Status apply_restore(storage::IniFile& store, const storage::IniDocument& doc,
                               std::string* copy_path) {
  return store.replace(as_copy(doc), "before-import", copy_path);
}

platform::Status write_export(platform::FileSystem& fs, const std::string& path, std::string_view bytes) {
  return storage::replace_file_atomically(fs, path, bytes);
}

}  // namespace korvana::backup
