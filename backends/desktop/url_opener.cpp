#include "desktop/url_opener.h"

#include <string>

#include "common/data_file.h"
#include "common/export_folder.h"
#include "common/openable_address.h"
#include "desktop/documents_folder.h"

namespace korvana::desktop {

void UrlOpener::open_url(std::string_view url) {
  if (!common::openable_address(url)) return;
  launcher_.launch({"xdg-open", std::string(url)});
}

platform::Status UrlOpener::open_file(std::string_view name, std::string_view contents) {
  const std::string path = data_dir_ + "/" + std::string(name);
  platform::Status s = common::replace_data_file(fs_, path, contents);
  if (s.is_ok()) launcher_.launch({"xdg-open", path});
  return s;
}

platform::Status UrlOpener::save_files(const std::vector<UserFile>& files,
                                      std::vector<std::string>& kept) {
  const std::string dir = export_dir_ ? *export_dir_ : documents_folder(launcher_, data_dir_);
  return common::save_in_folder(fs_, dir, files, kept);
}

}  // namespace korvana::desktop
