#pragma once
// One INI file, parsed once and kept in memory between opens.
//
// open() makes one metadata check and re-reads the file only when it changed on disk. close()
// writes only when a value changed since the last successful write: to "<path>.tmp" in the same
// folder, flushed to disk, renamed over the file, then the folder is synced. A write that fails
// leaves the old file intact and keeps the values in memory, still marked changed, so the next
// close writes them again.
//
// Leftovers and damage: "<path>.tmp" is never read as the file. A file that does not read as a
// whole (IniDocument::parse) is read as far as it reads, and before the next write replaces it, a
// copy of its bytes goes to "<path>.damaged-N" (the first N from 1 up that is free). The first
// open also looks for a leftover "<path>.tmp" when the file itself is missing or empty, and keeps
// the leftover's bytes the same way. The rules in full: docs/storage.md.
//
// Values are texts on disk. Numbers are written in the shortest form that reads back bit for
// bit (whole numbers without a fraction); texts are written so that they read back unchanged.
// Reading accepts ordinary hand-written INI: spaces around '=', values with or without double
// quotes, ';' and '#' comment lines, CRLF or LF, a UTF-8 byte-order mark. Sections and keys the
// app does not know are kept through every write. The format in detail: storage/ini_document.h
// and docs/storage.md.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace korvana::storage {

class IniDocument;
enum class ValueForm : std::uint8_t;

class IniFile {
 public:
  IniFile(platform::FileSystem& fs, std::string path);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& path() const { return path_; }
  // The file system the file is read and written through.
  platform::FileSystem& file_system() const { return fs_; }

  // Brings the in-memory copy up to date with the disk (one metadata check when unchanged).
  void open();
  // The stored number; nothing when the section or key is missing or the value is no number.
  std::optional<double> number(std::string_view section, std::string_view key) const;
  // The stored text; nothing when the section or key is missing. The view stays valid until the
  // next set_*, open() or remove().
  std::optional<std::string_view> text(std::string_view section, std::string_view key) const;
  // A section or key name that the file cannot hold (a line break, ']' in a section name, '=' in
  // a key, spaces at either end, an empty key) is ignored.
  void set_number(std::string_view section, std::string_view key, double value);
  void set_text(std::string_view section, std::string_view key, std::string_view value);
  // Writes the changes since the last successful write, if any; first the copy of a damaged
  // file or a leftover, when one is owed. Nothing is written when that copy fails.
  platform::Status close();
  // The outcome of the last close that had something to write; Status::ok() once nothing is
  // owed to the file.
  const platform::Status& last_write() const { return last_write_; }
  // Whether a value changed since the last close that tried to write.
  bool changed_since_last_try() const { return untried_; }
  // The storage below reports that the last write did not last (the web's mirror to the
  // browser's database failed): the values are owed to the file again.
  void write_lost(platform::Status why);
  // Forgets the values not yet written and reads the file afresh at the next open: another
  // writer's file replaces this copy's (the web: a tab that could not save takes over from the
  // tab that did). A copy of a damaged file still owed stays owed.
  void discard_changes();
  // Deletes the file and a leftover "<path>.tmp"; the in-memory copy becomes empty.
  // Code::NotFound when there was no file, which leaves the same state as a success.
  platform::Status remove();

  // The in-memory copy as of the last open, with the values not yet written.
  const IniDocument& document() const { return *doc_; }
  // Puts `doc` in place of the copy in memory, every value of it owed to the file: the next
  // close writes it. For a document worked out elsewhere from a copy of document(), while
  // changes() says the file is still as copied.
  void set_document(IniDocument doc);
  // Grows with every change of the copy in memory (a value set, the file read afresh, replaced
  // or removed): who worked on a copy of document() tells whether it is still the file's.
  std::uint64_t changes() const { return changes_; }
  // Replaces the whole file by `doc` (a restore). First the present file's bytes, unchanged, go
  // to the first free "<path>.<copy_kind>-N" (N from 1), flushed and the folder synced; then
  // `doc` is written like any change. When the copy fails nothing is replaced. No file, no copy.
  // `copy_path`, when given, gets the copy's path (empty without a copy).
  platform::Status replace(const IniDocument& doc, std::string_view copy_kind, std::string* copy_path = nullptr);
  // The first half of replace(): the present file's bytes, unchanged, to the first free
  // "<path>.<copy_kind>-N", flushed and the folder synced. No file, no copy.
  platform::Status keep_copy(std::string_view copy_kind, std::string* copy_path = nullptr);

 private:
  // Sets the value in the in-memory copy and, when that changed it, among the values owed to the
  // file.
  void set(std::string_view section, std::string_view key, std::string_view text, ValueForm form);
  // Replaces the in-memory copy by the parse of `contents`, notes whether a copy of them is owed,
  // then re-applies the changes not yet written.
  void load(std::string contents);
  // Reads "<path>.tmp" when it is there, so that its bytes are copied before the next write.
  void keep_leftover();
  // The write of close(): the copy owed of a damaged file, then the file itself.
  platform::Status write();
  // Copies `bytes` to the first free "<path>.<kind>-N" and makes it durable; `name` gets its path.
  platform::Status write_copy(std::string_view kind, std::string_view bytes, std::string& name);
  std::string folder() const;
  std::string tmp_path() const { return path_ + ".tmp"; }

  platform::FileSystem& fs_;
  std::string path_;
  std::unique_ptr<IniDocument> doc_;
  std::unique_ptr<IniDocument> pending_;  // the values set since the last successful write
  std::uint64_t changes_ = 0;
  std::optional<platform::FileStamp> stamp_;  // of the file as last read or written; nothing = no file
  std::optional<std::string> damaged_;  // bytes to copy aside before the file is next written
  bool dirty_ = false;
  bool untried_ = false;  // a value changed since the last write was tried
  platform::Status last_write_;
  bool opened_ = false;  // the first open, the app's start, has happened
};

}  // namespace korvana::storage
