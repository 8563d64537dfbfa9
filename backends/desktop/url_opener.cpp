/*
 * Hands addresses and saved files to xdg-open through the launcher, and shows a message prepared
 * by the caller when that fails. Exports do not use the opener; they are only written to a folder.
 */
#include "desktop/url_opener.h"

#include <string>

#include "common/system/data_file.h"
#include "common/system/export_folder.h"
#include "common/system/openable_address.h"
#include "desktop/documents_folder.h"
#include "text/translate.h"

namespace korvana::desktop {

// Failure has two routes: launch() returns false when nothing started, and the callback reports a
// program that started but ended badly. The callback keeps its own copy of `failure` but uses this
// object's dialogs_, so the UrlOpener must still exist when it runs.
void UrlOpener::open_or_tell(std::string target, std::string failure) {
  const bool started = launcher_.launch({"xdg-open", std::move(target)},
                                        [this, failure](bool succeeded) {
                                          if (!succeeded) dialogs_.show_message(failure);
                                        });
  if (!started) dialogs_.show_message(failure);
}

void UrlOpener::open_url(std::string_view url) {
  if (!common::openable_address(url)) return;
  open_or_tell(std::string(url),
               text::fill(text::tr("No browser opened this page. To see it, open this address in a web browser:\r\n%s"),
                          {url}));
}

// The returned status covers the writing alone. When the file is saved but no program opens it,
// the user gets the message and the caller still gets success.
platform::Status UrlOpener::open_file(std::string_view name, std::string_view contents) {
  const std::string path = data_dir_ + "/" + std::string(name);
  platform::Status s = common::replace_data_file(fs_, path, contents);
  if (s.is_ok()) {
    // TRANSLATORS: %1$s is a file name, %2$s its folder.
    open_or_tell(path, text::fill(text::tr("%1$s is saved in\r\n%2$s\r\nbut no program opened it. Open it from there "
                                           "with your calendar app."),
                                  {name, data_dir_}));
  }
  return s;
}

platform::Status UrlOpener::save_files(const std::vector<UserFile>& files,
                                      std::vector<std::string>& kept) {
  const std::string dir = export_dir_ ? *export_dir_ : documents_folder(launcher_, data_dir_);
  return common::save_in_folder(fs_, dir, files, kept);
}

}  // namespace korvana::desktop
