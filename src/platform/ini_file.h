#pragma once
// One INI file, parsed once and kept in memory between opens.
//
// open() makes one metadata check and re-reads the file only when it changed on disk. close()
// writes only when a value changed since the last successful write: to "<path>.tmp" in the same
// folder, flushed to disk, renamed over the file, then the folder is synced. A write that fails
// leaves the old file intact and keeps the values in memory, still marked changed, so the next
// close writes them again.
//
// Values are texts on disk. Numbers are written in the shortest form that reads back bit for
// bit (whole numbers without a fraction); texts are written so that they read back unchanged.
// Reading accepts ordinary hand-written INI: spaces around '=', values with or without double
// quotes, ';' and '#' comment lines, CRLF or LF, a UTF-8 byte-order mark. Sections and keys the
// app does not know are kept through every write. The format in detail: platform/ini_document.h
// and docs/storage.md.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace korvana::platform {

class IniDocument;

class IniFile {
 public:
  IniFile(FileSystem& fs, std::string path);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& path() const { return path_; }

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
  // Writes the changes since the last successful write, if any.
  Status close();
  // Deletes the file; the in-memory copy becomes empty. Code::NotFound when there was no file,
  // which leaves the same state as a success.
  Status remove();

 private:
  // Replaces the in-memory copy by `contents`, then re-applies the changes not yet written.
  void load(std::string_view contents);
  std::string folder() const;

  FileSystem& fs_;
  std::string path_;
  std::unique_ptr<IniDocument> doc_;
  std::unique_ptr<IniDocument> pending_;  // the values set since the last successful write
  std::optional<FileStamp> stamp_;  // of the file as last read or written; nothing = no file
  bool dirty_ = false;
};

}  // namespace korvana::platform
