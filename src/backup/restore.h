#pragma once
// Restoring a save file from a backup: read and check the whole file first, then, once the user
// agrees, replace the save file, keeping the present one as "savedata.ini.before-import-N".

#include <optional>
#include <string>

#include "backup/preview.h"
#include "platform/date_time.h"
#include "platform/file_system.h"
#include "platform/result.h"
#include "platform/status.h"
#include "storage/ini_document.h"
#include "storage/ini_file.h"

namespace korvana::backup {

struct Restore {
  storage::IniDocument document;
  Preview preview;  // of the document
  // A JSON backup's export time (a restore on a linked device is stamped with it); nothing for
  // a plain save file.
  std::optional<platform::DateTime> exported = std::nullopt;
};

// A JSON backup (see json_backup.h), or a plain save file that reads as a whole and has a
// [save1] section, checked through and through (check_save). A refused file is Code::Invalid
// with why, in a sentence.
platform::Result<Restore> read_restore(std::string_view bytes);

// read_restore of the file at `path`, refused without reading it when it is over 16 MiB; a file
// that cannot be read is the file system's failure, its message naming the file.
platform::Result<Restore> load_restore(platform::FileSystem& fs, const std::string& path);

// Replaces the save file by the restored document, copying the present file first; `copy_path`
// (when given) gets the copy's path, or stays empty when there was no file. The document goes
// in as a copy: without the sync link and device id of the device it came from (docs/sync.md).
platform::Status apply_restore(storage::IniFile& store, const storage::IniDocument& doc,
                               std::string* copy_path = nullptr);

// Writes an export's bytes to `path` atomically.
platform::Status write_export(platform::FileSystem& fs, const std::string& path, std::string_view bytes);

}  // namespace korvana::backup
