#pragma once
// Restoring a save file from a backup: read and check the whole file first, then, once the user
// agrees, replace the save file, keeping the present one as "savedata.ini.before-import-N".

#include <optional>
#include <string>

#include "backup/preview.h"
#include "platform/file_system.h"
#include "storage/ini_document.h"
#include "storage/ini_file.h"
#include "platform/status.h"

namespace korvana::backup {

struct Restore {
  std::optional<storage::IniDocument> document;  // nothing when the file is refused
  Preview preview;                                // of the document
  std::string error;                              // why it is refused, in a sentence
};

// A JSON backup (see json_backup.h), or a plain save file that reads as a whole and has a
// [save1] section, checked through and through (check_save).
Restore read_restore(std::string_view bytes);

// read_restore of the file at `path`, refused without reading it when it is over 16 MiB.
Restore load_restore(platform::FileSystem& fs, const std::string& path);

// Replaces the save file by the restored document, copying the present file first; `copy_path`
// (when given) gets the copy's path, or stays empty when there was no file.
platform::Status apply_restore(storage::IniFile& store, const storage::IniDocument& doc,
                               std::string* copy_path = nullptr);

// Writes an export's bytes to `path` atomically.
platform::Status write_export(platform::FileSystem& fs, const std::string& path, std::string_view bytes);

}  // namespace korvana::backup
