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
  std::optional<platform::DateTime> day;
  {
    save::SaveFile save(store);
    day = records::stored_next_training_day(save);
  }
  if (!day) {
    err << "korvana: no next training day in " << data_dir
        << " (it is set when a training day is done); nothing written\n";
    return 1;
  }
  const std::string text = records::training_calendar(*day, SystemClock().now());
  if (auto s = common::replace_data_file(fs, file, text); !s.is_ok()) {
    err << "korvana: cannot write the calendar file " << file << ": " << s.message() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace korvana::desktop
