/*
 * Makes the calendar text from the save in the data folder and writes it to the chosen file, using
 * the real file system and the system clock.
 */
#include "desktop/calendar_export.h"

#include "common/system/data_file.h"
#include "desktop/system_services.h"
#include "storage/ini_file.h"
#include "records/training_calendar.h"
#include "save/save_file.h"
#include "storage/posix_file_system.h"

namespace korvana::desktop {

int export_calendar(const std::string& data_dir, const std::string& file, std::ostream& err) {
  platform::FileSystem& fs = storage::posix_file_system();
  storage::IniFile store(fs, data_dir + "/" + std::string(save::kFileName));
  std::optional<std::string> text;
  {
    // The save is needed just to make the text, so its wrapper ends with this block, before
    // anything is written.
    save::SaveFile save(store);
    text = records::calendar_file(save, SystemClock().now());
  }
  // Returning before the write leaves a calendar file from an earlier run as it was.
  if (!text) {
    err << "korvana: no next training day in " << data_dir
        << " (it is set when a training day is done) and no reminder day chosen; nothing written\n";
    return 1;
  }
  if (auto s = common::replace_data_file(fs, file, *text); !s.is_ok()) {
    err << "korvana: cannot write the calendar file " << file << ": " << s.message() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace korvana::desktop
